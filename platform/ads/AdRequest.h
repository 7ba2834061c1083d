#pragma once

#include <map>
#include <string>
#include <vector>

namespace Platform {

// The targeting options that go with one ad load; made by AdRequestBuilder.
class AdRequest {
 public:
  bool TagForChildDirectedTreatment() const { return childDirected_; }
  const std::map<std::string, std::string>& Extras() const { return extras_; }
  const std::vector<std::string>& Keywords() const { return keywords_; }

 private:
  friend class AdRequestBuilder;
  bool childDirected_ = false;
  std::map<std::string, std::string> extras_;
  std::vector<std::string> keywords_;
};

}  // namespace Platform
