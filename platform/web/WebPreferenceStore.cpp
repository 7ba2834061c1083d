#include "platform/web/WebPreferenceStore.h"

#include <emscripten.h>

#include <exception>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Protect.h"

namespace Platform {

namespace {
// Starts the page's write; `values` is what it carries before the merge (web/prefs.js).
EM_JS(void, WritePrefs, (const char* values), { Module.tesselleWritePrefs(UTF8ToString(values)); });

WebPreferenceStore* Web() noexcept {
  try {
    return dynamic_cast<WebPreferenceStore*>(&PreferenceStore::Current());
  } catch (const std::exception&) {
    return nullptr;  // the game has not opened its store yet
  }
}

// Reads a stored record; a damaged one counts as nothing stored (`damage` says why).
PreferenceData ReadRecord(const std::string& text, std::string& damage) {
  if (text.empty()) return {};
  std::vector<std::string> dropped;
  try {
    return PreferenceData::Parse(text, dropped);
  } catch (const std::exception& e) {
    damage = e.what();
    return {};
  }
}

// Whether the load found the stored file damaged and has said so (it set the file aside).
bool SetAsideAtLoad(const std::filesystem::path& folder) {
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec))
    if (it->path().filename().string().rfind("prefs.json.damaged-", 0) == 0) return true;
  return false;
}
}  // namespace

WebPreferenceStore::WebPreferenceStore(std::filesystem::path folder)
    : PreferenceStore(folder), damageLogged_(SetAsideAtLoad(folder)) {
  // clang-format off
  if (EM_ASM_INT({ return Module.tesselleStorageProblem ? 1 : 0; })) SetFailing(true);
  // clang-format on
  // The copy of the last write begun, kept by the page where a reload or a crash cannot lose it:
  // what did not reach IndexedDB before the page went is written now.
  std::error_code ec;
  const std::filesystem::path journal = folder / "pending.json";
  if (!std::filesystem::exists(journal, ec)) return;
  std::ifstream in(journal, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string damage;  // a damaged copy is left out: the record is what it is
  if (!TakeUp(ReadRecord(text, damage)).empty()) MarkChanged();
}

bool WebPreferenceStore::Save() noexcept {
  SaveChanges();
  return false;
}

void WebPreferenceStore::Reload() noexcept { EM_ASM(Module.tesselleReadPrefs && Module.tesselleReadPrefs()); }

void WebPreferenceStore::StartWrite(PreferenceData ours) {
  ours_ = std::move(ours);
  merged_ = false;
  const std::string journal = ours_.ToJson();
  WritePrefs(journal.c_str());
}

std::string WebPreferenceStore::MergeForWrite(const std::string& stored) noexcept {
  std::string text;
  Protect([] { return std::string("merging preferences"); },
          [&] {
            std::string damage;
            Merge().Into(ours_, ReadRecord(stored, damage));
            // The record is replaced now; a damaged one is said once (the load may have said it).
            if (!damage.empty() && !std::exchange(damageLogged_, true))
              Log::Error("stored preferences damaged (" + damage + "); replaced by this page's");
            text = ours_.ToJson();
            merged_ = true;
          });
  return text;
}

void WebPreferenceStore::Written(bool ok, const std::string& problem) noexcept {
  if (!Writing()) return;
  WriteResult result;
  result.ok = ok && merged_;
  if (result.ok) {
    result.stored = std::move(ours_);
  } else {
    result.kind = result.message = problem.empty() ? std::string("the write did not happen") : problem;
  }
  WriteEnded(std::move(result));
}

void WebPreferenceStore::TakeUpText(const std::string& stored) noexcept {
  PreferenceData data;
  std::string damage;  // said by the next write, which replaces it
  if (Protect([] { return std::string("reading stored preferences"); }, [&] { data = ReadRecord(stored, damage); }))
    TakeUp(data);
}

}  // namespace Platform

// The page's glue (web/prefs.js) calls these on the main thread.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tesselle_prefs_merge(const char* stored) {
  static std::string text;
  Platform::WebPreferenceStore* store = Platform::Web();
  text = store ? store->MergeForWrite(stored ? stored : "") : std::string();
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void tesselle_prefs_written(int ok, const char* problem) {
  if (Platform::WebPreferenceStore* store = Platform::Web()) store->Written(ok != 0, problem ? problem : "");
}

EMSCRIPTEN_KEEPALIVE void tesselle_prefs_take_up(const char* stored) {
  if (Platform::WebPreferenceStore* store = Platform::Web()) store->TakeUpText(stored ? stored : "");
}
}
