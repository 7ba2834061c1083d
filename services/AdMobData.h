#pragma once

#include <string>
#include <vector>

#include "services/AdData.h"

// The ad configuration "admob": targeting options sent with every request and the ad units.
class AdMobData {
 public:
  bool TagForChildDirectedTreatment = false;
  std::string Excl_cat;
  std::vector<std::string> Keywords;
  std::vector<AdData> Ads;

  AdMobData() = default;

  template <class V>
  void Fields(V& v) {
    v("TagForChildDirectedTreatment", TagForChildDirectedTreatment);
    v("Excl_cat", Excl_cat);
    v("Keywords", Keywords);
    v("Ads", Ads);
  }
};
