/*
 * Exercises the ad helper against a local ad client, with frames and time advanced by hand through
 * a headless driver. A shared fixture supplies the resource store, the runtime, a client with a
 * one-second loading delay and a log sink that records every line. The tests look up ad units,
 * request banners and interstitials, step past the delay, then check both the returned ad and the
 * objects it puts in the active scene. Nothing loads, closes or calls back on its own: a result
 * that depends on the frame loop needs a driver step before it is checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdHouseAd.h"
#include "platform/ads/AdLocalBanner.h"
#include "platform/ads/AdLocalClient.h"
#include "platform/ads/AdLocalInterstitial.h"
#include "platform/core/Errors.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TextLabel.h"
#include "services/AdMobHelper.h"
#include "support/ScopedGlobals.h"
#include "support/TempFolder.h"

namespace {

// Members are built in declaration order, so the runtime exists before the driver and the client
// before the helper that shares it.
class AdFixture : public ::testing::Test {
 protected:
  Platform::ResourceStore store{TESSELLE_FIXTURES "/services"};
  Platform::Runtime runtime;
  Platform::HeadlessDriver driver{runtime};
  // The argument is the loading delay in seconds; the tests step 0.9 s to stay below it and 1.1 s
  // to pass it.
  std::shared_ptr<Platform::AdLocalClient> client = std::make_shared<Platform::AdLocalClient>(1.0f);
  AdMobHelper helper{client};
  std::vector<std::pair<Platform::Log::Level, std::string>> lines;
  // Declared last so that it is destroyed first, while the store and the line list its settings
  // refer to still exist.
  TestSupport::ScopedGlobals globals;

  void SetUp() override {
    // The fixture store has to be current before Initialize, which reads the named configuration
    // from it.
    globals.Set(&Platform::ResourceStore::SetCurrent, &store)
        .Set(&Platform::Log::SetSink, [this](Platform::Log::Level level, std::string_view line) {
          // The line arrives as a view, so it is copied to outlive the call.
          lines.emplace_back(level, std::string(line));
        });
    helper.Initialize("admob");
  }
};

// Stands for the game screen: its ad-closed handler starts a frame routine.
struct Waiter : Platform::ComponentOf<Waiter> {
  static constexpr std::string_view kTypeName = "Waiter";
  int resumed = 0;
  // A static routine keeps just the pointer it was given, so the component must still exist when
  // the wait of 0.5 s ends.
  static Platform::Routine Wait(Waiter* self) {
    co_await Platform::WaitSeconds(0.5f);
    ++self->resumed;
  }
  // The screen's back-key check runs every frame, as AppQuit does.
  int escapesSeen = 0;
  void OnFrame() override {
    if (Platform::Runtime::Current().GetInput().KeyReleased(Platform::Key::Escape)) ++escapesSeen;
  }
};

}  // namespace

TEST_F(AdFixture, FindAdIgnoresCaseFirstEntryWinsElseUnused) {
  struct Case {
    const char* name;
    const char* id;
  };
  // The first and third rows differ only in case and must give the same ID. The last name has no
  // entry and gets the ID "unused".
  for (const Case& c : {Case{"INTERSTITIALAD UNDO", "interstitial-unit-1"}, Case{"bannerview bottom", "banner-unit-1"},
                        Case{"InterstitialAd Undo", "interstitial-unit-1"}, Case{"Rewarded Hint", "unused"}}) {
    const AdData ad = helper.FindAd(c.name);
    EXPECT_EQ(ad.ID, c.id) << c.name;
    EXPECT_EQ(helper.FindAdID(c.name), c.id) << c.name;
  }
  const AdData fallback = helper.FindAd("Rewarded Hint");
  EXPECT_EQ(fallback.Name, "Rewarded Hint");
  EXPECT_EQ(helper.FindAd("BannerView Bottom").Name, "BannerView Bottom");
  EXPECT_EQ(helper.data.Ads.size(), 3u) << "a fallback is not added to the configuration";
}

TEST_F(AdFixture, RequestsCarryTheConfiguredTargeting) {
  const Platform::AdRequest request = helper.BuildRequest();
  EXPECT_TRUE(request.TagForChildDirectedTreatment());
  EXPECT_EQ(request.Extras(), (std::map<std::string, std::string>{{"excl_cat", "gambling,dating"}}));
  EXPECT_EQ(request.Keywords(), (std::vector<std::string>{"puzzle", "kids", "board game"}));

  // A second helper on the same client holds its own configuration, so the two sets of targeting
  // must not mix.
  AdMobHelper bare(client);
  bare.Initialize("admob-no-keywords");
  const Platform::AdRequest plain = bare.BuildRequest();
  EXPECT_FALSE(plain.TagForChildDirectedTreatment());
  EXPECT_TRUE(plain.Keywords().empty());
  EXPECT_EQ(plain.Extras().at("excl_cat"), "mature");
  EXPECT_EQ(bare.FindAdID("BannerView Bottom"), "unused");
}

TEST_F(AdFixture, MissingConfigurationIsAnError) {
  AdMobHelper helperWithoutFile(client);
  EXPECT_THROW(helperWithoutFile.Initialize("no-such-admob"), Platform::ResourceError);
}

TEST_F(AdFixture, BannerLogsOneLineAndShowsAtTheBottomOnceLoaded) {
  // Drops whatever SetUp logged, so that the count below covers the request alone.
  lines.clear();
  auto banner = helper.RequestBanner("BannerView Bottom");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, Platform::Log::Level::Debug);
  EXPECT_EQ(lines[0].second, "RequestBanner BannerView Bottom banner-unit-1");
  EXPECT_EQ(banner->AdUnitId(), "banner-unit-1");
  EXPECT_EQ(banner->Position(), Platform::AdPosition::Bottom);
  // A cast to a reference throws if the banner is of another type, which fails the test. A load
  // count of 1 shows that the request itself started loading, as the test never calls LoadAd.
  auto& local = dynamic_cast<Platform::AdLocalBanner&>(*banner);
  EXPECT_EQ(local.LoadCount(), 1);
  EXPECT_EQ(local.LastRequest().Keywords().size(), 3u);

  Platform::SceneObject* strip = runtime.ActiveScene().Find("AdBanner");
  ASSERT_NE(strip, nullptr);
  // The strip exists from the request on, but its child stays inactive until loading ends: 0.9 s
  // is short of the delay, and another 0.2 s makes 1.1 s.
  driver.StepSeconds(0.9f);
  EXPECT_FALSE(banner->IsLoaded());
  EXPECT_FALSE(strip->Child(0).ActiveSelf());
  driver.StepSeconds(0.2f);
  EXPECT_TRUE(banner->IsLoaded());
  EXPECT_TRUE(strip->Child(0).ActiveSelf());

  lines.clear();
  auto unknown = helper.RequestBanner("Top Banner");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].second, "RequestBanner Top Banner unused");
  EXPECT_EQ(unknown->AdUnitId(), "unused");
}

TEST_F(AdFixture, BannerGoesAwayWithItsScene) {
  helper.RequestBanner("BannerView Bottom");
  driver.StepSeconds(1.1f);
  runtime.SetScene(std::make_unique<Platform::Scene>("Menu"));
  // Waits past the loading delay once more, so a strip that came back in the new scene would be
  // noticed.
  driver.StepSeconds(1.1f);
  EXPECT_EQ(runtime.ActiveScene().Find("AdBanner"), nullptr);
}

TEST_F(AdFixture, InterstitialLoadsAfterDelayShowsOnceAndClosesOnTheFrameLoop) {
  auto ad = helper.RequestInterstitial("InterstitialAd Undo");
  EXPECT_EQ(ad->AdUnitId(), "interstitial-unit-1");
  auto& screen = runtime.ActiveScene().AddRoot("GameScene");
  auto& waiter = screen.AddComponent<Waiter>();
  int closed = 0;
  ad->AddAdClosedHandler([&] {
    ++closed;
    waiter.StartRoutine(Waiter::Wait(&waiter));
  });

  ad->Show();  // still loading: shows nothing
  driver.StepFrame();
  EXPECT_EQ(runtime.ActiveScene().Find("AdInterstitial"), nullptr);

  // The frame stepped above counts towards the delay too; 0.8 s more is still short of one second,
  // and the next 0.3 s passes it.
  driver.StepSeconds(0.8f);
  EXPECT_FALSE(ad->IsLoaded());
  driver.StepSeconds(0.3f);
  ASSERT_TRUE(ad->IsLoaded());

  ad->Show();
  EXPECT_FALSE(ad->IsLoaded()) << "false again once shown";
  // Frames alone must not close the ad; it waits for the click.
  driver.StepFrames(3);
  EXPECT_EQ(closed, 0);
  driver.Click("AdInterstitial/Close");
  EXPECT_EQ(closed, 1);
  driver.StepFrame();
  EXPECT_EQ(runtime.ActiveScene().Find("AdInterstitial"), nullptr);
  // Longer than the 0.5 s wait in the routine, so it has time to resume.
  driver.StepSeconds(0.6f);
  EXPECT_EQ(waiter.resumed, 1) << "the routine started by the handler ran";

  // Loading again readies the same interstitial for another showing; Escape closes it too.
  ad->LoadAd(helper.BuildRequest());
  // The handler added earlier stays registered across the reload, which is why closing again takes
  // the count to 2.
  driver.StepSeconds(1.1f);
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  driver.StepFrame();
  driver.ReleaseKey(Platform::Key::Escape);
  driver.StepFrame();
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(waiter.escapesSeen, 0) << "the Escape that closed the ad must not also reach the screen";
  driver.ReleaseKey(Platform::Key::Escape);
  driver.StepFrame();
  EXPECT_EQ(waiter.escapesSeen, 1) << "with no ad showing, Escape is the screen's again";
  EXPECT_EQ(dynamic_cast<Platform::AdLocalInterstitial&>(*ad).ShowCount(), 2);
}

TEST_F(AdFixture, HouseAdTextsInTheLanguageOfTheRequest) {
  const struct {
    const char* language;
    const char* title;
    const char* text;
    const char* banner;
  } cases[] = {
      {"DE", "Game", "Spiel die neuen Kapitel!", "Sammle jede Karte"},
      {"pt-BR", "Jogo", "Jogue os novos capítulos!", "Collect every card"},  // a region falls back to its language
      {"sv", "Game", "Play the new chapters!", "Collect every card"},        // no translation: the texts at the top
      {"", "Game", "Play the new chapters!", "Collect every card"},
  };
  for (const auto& c : cases) {
    // Each text falls back by itself: "pt-BR" gets its own title and text, but the banner line
    // comes from the defaults. "DE" shows that case does not matter.
    const Platform::AdHouseAd ad = Platform::AdHouseAd::Load(c.language);
    EXPECT_EQ(ad.title, c.title) << c.language;
    EXPECT_EQ(ad.text, c.text) << c.language;
    EXPECT_EQ(ad.banner, c.banner) << c.language;
  }

  // Set before the requests, because the language travels in each request as the "hl" extra.
  helper.Language = "de";
  EXPECT_EQ(helper.BuildRequest().Extras().at("hl"), "de");
  // The returned banner is not kept, yet the strip is found after loading, so it does not depend
  // on the caller holding on to it.
  helper.RequestBanner("BannerView Bottom");
  auto ad = helper.RequestInterstitial("InterstitialAd Undo");
  driver.StepSeconds(1.1f);
  const Platform::SceneObject* strip = runtime.ActiveScene().Find("AdBanner");
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->Child(0).Child(0).GetComponent<Platform::TextLabel>()->Text(), "Sammle jede Karte");
  ad->Show();
  driver.StepFrame();
  const Platform::SceneObject* text = runtime.ActiveScene().Find("AdInterstitial/Text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetComponent<Platform::TextLabel>()->Text(), "Spiel die neuen Kapitel!");
}

TEST_F(AdFixture, ADamagedHouseAdIsLoggedOnceAndTheDefaultOneShowsAndCloses) {
  // In turn: a title of the wrong type, a sprite of the wrong type, an array at the top level, and
  // JSON that breaks off.
  for (const char* content : {R"({"title": 5, "text": "x"})", R"({"sprite": ["a"]})", "[1]", "{"}) {
    SCOPED_TRACE(content);
    TestSupport::TempFolder folder;
    folder.Write("Ads/house.json", content);
    Platform::ResourceStore damaged(folder.Path());
    TestSupport::ScopedGlobals scoped;
    scoped.Set(&Platform::ResourceStore::SetCurrent, &damaged);
    // Cleared for each content, so every new fault must be logged again. RequestInterstitial falls
    // within the count and must add no line of its own.
    lines.clear();
    auto ad = helper.RequestInterstitial("InterstitialAd Undo");
    int closed = 0;
    ad->AddAdClosedHandler([&] { ++closed; });
    // The second showing follows a reload, which must not log the fault again.
    for (int showing = 1; showing <= 2; ++showing) {
      driver.StepSeconds(1.1f);
      ASSERT_TRUE(ad->IsLoaded());
      ad->Show();
      ASSERT_NE(runtime.ActiveScene().Find("AdInterstitial"), nullptr);
      EXPECT_EQ(driver.Find("AdInterstitial/Title").GetComponent<Platform::TextLabel>()->Text(), "House ad");
      driver.Click("AdInterstitial/Close");
      EXPECT_EQ(closed, showing);
      driver.StepFrame();
      ad->LoadAd(helper.BuildRequest());
    }
    ASSERT_EQ(lines.size(), 1u) << "the same fault is logged once";
    EXPECT_EQ(lines[0].first, Platform::Log::Level::Error);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(lines[0].second.rfind("Ads/house: ", 0), 0u) << lines[0].second;
  }
}

TEST_F(AdFixture, DroppedInterstitialNeverCallsBack) {
  auto ad = helper.RequestInterstitial("InterstitialAd Undo");
  int closed = 0;
  ad->AddAdClosedHandler([&closed] { ++closed; });
  driver.StepSeconds(1.1f);
  ad->Show();
  driver.StepFrame();
  // The ad is still on screen when its handle goes. The click must remove it without running the
  // handler, whose captures might by then belong to a destroyed screen.
  ad.reset();  // the screen went away
  driver.Click("AdInterstitial/Close");
  driver.StepFrame();
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(runtime.ActiveScene().Find("AdInterstitial"), nullptr);
}

TEST_F(AdFixture, ClientInitialisationCompletesLaterOnTheFrameLoop) {
  int calls = 0;
  bool ready = false;
  // The callback writes to locals by reference, so they must live until the frame that runs it.
  client->Initialize([&](const Platform::AdInitStatus& status) {
    ++calls;
    ready = status.ready;
  });
  EXPECT_EQ(calls, 0);
  driver.StepFrame();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(ready);
}
