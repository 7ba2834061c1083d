// The preference file: any prefs.json loads without an exception, and what it saves reads back
// and saves again to the same text.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path folder = Fuzz::Folder() / "prefs";
  static const Fuzz::Setting setting;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  Fuzz::Write(folder / "prefs.json", Fuzz::Bytes(data, size));
  {
    Platform::PreferenceStore loaded(folder);
    loaded.SetDefaultInt("fuzz.touched", 1);  // something to save, without a change time
    if (!loaded.Save()) std::abort();
  }
  std::ifstream first(folder / "prefs.json", std::ios::binary);
  const std::string saved{std::istreambuf_iterator<char>(first), std::istreambuf_iterator<char>()};
  {
    Platform::PreferenceStore again(folder);
    again.SetDefaultInt("fuzz.touched", 1);
    if (!again.Save()) std::abort();
  }
  std::ifstream second(folder / "prefs.json", std::ios::binary);
  const std::string resaved{std::istreambuf_iterator<char>(second), std::istreambuf_iterator<char>()};
  if (saved != resaved) std::abort();
  return 0;
}
