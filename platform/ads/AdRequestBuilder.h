/*
 * Collects targeting options through chained calls; Build() returns a copy, so the builder can go
 * on to make further requests.
 */
#pragma once

#include <string>

#include "platform/ads/AdRequest.h"

namespace Platform {

class AdRequestBuilder {
 public:
  AdRequestBuilder& TagForChildDirectedTreatment(bool tag) {
    request_.childDirected_ = tag;
    return *this;
  }
  AdRequestBuilder& AddExtra(const std::string& key, std::string value) {
    // A repeated key replaces its earlier value, whereas repeated keywords are all kept.
    request_.extras_[key] = std::move(value);
    return *this;
  }
  AdRequestBuilder& AddKeyword(std::string keyword) {
    request_.keywords_.push_back(std::move(keyword));
    return *this;
  }
  AdRequest Build() const { return request_; }

 private:
  AdRequest request_;
};

}  // namespace Platform
