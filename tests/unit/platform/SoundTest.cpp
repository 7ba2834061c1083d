/*
 * Checks sound playback from clip loading to mixer channels, with a tone generated in memory and
 * written to a temporary resource folder. Each test makes its own audio device, either open at
 * once or opened later, then plays clips through sources. Results are read both from the sources'
 * own counts and from the volumes of the playing mixer channels. A clip behaves differently by
 * device state: without a usable device it does not load, while the device waits it loads
 * undecoded, and once open it is decoded and may be refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/ResourceStore.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/MixerLibrary.h"
#include "platform/media/SoundClip.h"
#include "platform/media/SoundSource.h"
#include "support/ScopedGlobals.h"
#include "support/TempFolder.h"

using Platform::AudioDevice;
using Platform::SoundClip;
using Platform::SoundSource;

namespace {

// A mono 16-bit WAV of `seconds` of a 440 Hz tone.
std::string ToneWav(float seconds, int rate = 22050) {
  // Two seconds at 22050 make 44100 samples, or 88200 bytes of data.
  const auto samples = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
  std::string out;
  // WAV numbers are little-endian, so the lowest byte goes first whatever the machine's own order.
  auto u32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&out](std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
  };
  out += "RIFF";
  // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for
  // the data chunk's header make 36, plus two bytes per sample.
  u32(36 + samples * 2);
  out += "WAVEfmt ";
  // The format chunk is 16 bytes long: PCM, one channel, sample rate, bytes per second, bytes per
  // sample frame, bits per sample.
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(samples * 2);
  // The peak of 8000 stays well inside the 16-bit range, so the cast cannot overflow.
  for (std::uint32_t i = 0; i < samples; ++i)
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate))));
  return out;
}

// Volumes of the mixer channels that are playing.
std::vector<int> PlayingVolumes() {
  const Platform::MixerApi& mixer = AudioDevice::Mixer();
  std::vector<int> volumes;
  // Passing -1 asks without changing anything: AllocateChannels returns the channel count and
  // Volume the current volume. The list is in channel order, with volumes from 0 to 128.
  for (int c = 0; c < mixer.AllocateChannels(-1); ++c)
    if (mixer.Playing(c)) volumes.push_back(mixer.Volume(c, -1));
  return volumes;
}

class SoundTest : public ::testing::Test {
 protected:
  SoundTest() : store(folder.Path()) {
    // The tone is long enough to be still playing when a test counts channels.
    folder.Write("Sounds/tone.wav", ToneWav(2));
    folder.Write("Sounds/broken.wav", "not a sound");
    globals.Set(&Platform::ResourceStore::SetCurrent, &store);
    // Tests hear nothing: the dummy driver unless the caller chose one.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }

  // The order of these members matters: the store is built from the folder's path, and globals,
  // declared last, is destroyed first, while the store it points to still exists.
  TestSupport::TempFolder folder;
  Platform::ResourceStore store;
  TestSupport::ScopedGlobals globals;
};

TEST_F(SoundTest, WithoutAnAudioDeviceNothingPlaysAndNothingFails) {
  // A mixer library that is not there, and one that loads but is no mixer.
  static constexpr const char* kMissing[] = {"libSDL2_mixer-none.so.0"};
  static constexpr const char* kNoMixer[] = {"libSDL2-2.0.so.0"};
  struct Case {
    const char* name;
    std::span<const char* const> libraries;  // empty: no device made at all
  };
  for (const Case& c : {Case{"no device", {}}, Case{"no mixer library", kMissing}, Case{"not a mixer", kNoMixer}}) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines;
    // Stands between lines and audio on purpose: the sink writes to lines by reference, and the
    // device is destroyed before the scoped settings are.
    TestSupport::ScopedGlobals scoped;
    scoped.Set(&Platform::Log::SetSink,
               [&lines](Platform::Log::Level, std::string_view line) { lines.emplace_back(line); });
    std::optional<AudioDevice> audio;
    // The first case has no library names and so runs the checks below with no AudioDevice at all.
    if (!c.libraries.empty()) {
      scoped.Set(&Platform::MixerLibrary::SetNames, c.libraries);
      audio.emplace(AudioDevice::kLater);
      SoundSource waiting;
      // Asked for while the device is still waiting; the failed Open must drop it, which the zero
      // count below shows.
      waiting.PlayOneShot(SoundClip::Load("Sounds/tone"));
      audio->Open();
      EXPECT_FALSE(audio->IsOpen());
      // One line for the whole sequence: neither loading nor playing beforehand adds a complaint.
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find("sound is off"), std::string::npos) << lines[0];
      EXPECT_EQ(waiting.PlayingCount(), 0);
    }
    EXPECT_FALSE(AudioDevice::Available());
    // The file exists, so it is the lack of a device that makes this null.
    EXPECT_EQ(SoundClip::Load("Sounds/tone"), nullptr);
    SoundSource source;
    source.PlayOneShot(nullptr);
    source.SetMute(true);
    EXPECT_EQ(source.PlayingCount(), 0);
    // A path outside the resources stays an error, sound or not.
    EXPECT_THROW(SoundClip::Load("../tone"), Platform::ResourceError);
  }
}

TEST_F(SoundTest, SoundsAskedForBeforeTheDeviceOpensPlayOnceItDoes) {
  AudioDevice audio(AudioDevice::kLater);
  auto clip = SoundClip::Load("Sounds/tone");
  ASSERT_NE(clip, nullptr) << "a clip loads while the device waits";
  EXPECT_EQ(clip->Length(), 0) << "and is not decoded yet";
  EXPECT_NE(SoundClip::Load("Sounds/broken"), nullptr) << "nor is a broken one";
  SoundSource source;
  source.SetVolume(0.5f);
  source.PlayOneShot(clip);
  // The optional lets this source be destroyed before the device opens, with its request still
  // waiting.
  std::optional<SoundSource> leaving(std::in_place);
  leaving->PlayOneShot(clip);
  leaving.reset();
  // Waiting requests are not counted as playing.
  EXPECT_EQ(source.PlayingCount(), 0);

  audio.Open();
  ASSERT_TRUE(audio.IsOpen());
  EXPECT_EQ(source.PlayingCount(), 1);
  // Full volume is 128, so 0.5 gives 64; a second entry would be the sound of the destroyed
  // source.
  EXPECT_EQ(PlayingVolumes(), (std::vector<int>{64})) << "the source's volume, and not the one that went";
  EXPECT_NEAR(clip->Length(), 2.0f, 0.01f);
  audio.Open();  // again: nothing plays twice
  EXPECT_EQ(PlayingVolumes().size(), 1u);
}

TEST_F(SoundTest, ClipsLoadByPathWithoutExtensionAndMissingOnesAreNone) {
  AudioDevice audio;
  ASSERT_TRUE(audio.IsOpen());
  // The letter case differs from the file's name on purpose.
  auto clip = SoundClip::Load("sounds/TONE");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->Length(), 2.0f, 0.01f);
  EXPECT_EQ(SoundClip::Load("Sounds/none"), nullptr);
  // With an open device the clip is decoded on loading, so the broken file is found out here,
  // unlike while the device waits.
  EXPECT_EQ(SoundClip::Load("Sounds/broken"), nullptr);
}

TEST_F(SoundTest, MuteSilencesPlayingOneShotsWithoutStoppingThem) {
  AudioDevice audio;
  ASSERT_TRUE(audio.IsOpen());
  auto clip = SoundClip::Load("Sounds/tone");
  ASSERT_NE(clip, nullptr);
  SoundSource source;
  source.SetVolume(0.7f);
  source.PlayOneShot(clip);
  source.PlayOneShot(clip, 0.5f);
  EXPECT_EQ(source.PlayingCount(), 2);
  // Source and one-shot volumes multiply and round to nearest: 0.7 * 128 = 89.6 gives 90, and 0.7
  // * 0.5 * 128 = 44.8 gives 45.
  EXPECT_EQ(PlayingVolumes(), (std::vector<int>{90, 45}));

  source.SetMute(true);
  EXPECT_EQ(source.PlayingCount(), 2) << "muted one-shots keep playing";
  EXPECT_EQ(PlayingVolumes(), (std::vector<int>{0, 0}));
  source.PlayOneShot(clip);  // started while muted
  EXPECT_EQ(PlayingVolumes(), (std::vector<int>{0, 0, 0}));

  source.SetMute(false);
  // Each sound gets back its own volume, and the one started while muted gets the volume it would
  // have had.
  EXPECT_EQ(PlayingVolumes(), (std::vector<int>{90, 45, 90}));
}

TEST_F(SoundTest, ASourceStopsItsSoundsWhenItGoesAndLeavesOthersAlone) {
  AudioDevice audio;
  ASSERT_TRUE(audio.IsOpen());
  auto clip = SoundClip::Load("Sounds/tone");
  SoundSource keeper;
  keeper.PlayOneShot(clip);
  {
    SoundSource leaving;
    leaving.PlayOneShot(clip);
    // Muting one source must not touch the other, whose channel is still at the full 128 below.
    leaving.SetMute(true);
    EXPECT_EQ(PlayingVolumes().size(), 2u);
  }
  EXPECT_EQ(PlayingVolumes(), (std::vector<int>{128}));
  EXPECT_EQ(keeper.PlayingCount(), 1);
}

TEST_F(SoundTest, MoreOneShotsThanChannelsStillPlay) {
  AudioDevice audio;
  ASSERT_TRUE(audio.IsOpen());
  auto clip = SoundClip::Load("Sounds/tone");
  SoundSource source;
  // Three more than the device's starting channels; the count shows that none is dropped or cut
  // off.
  for (int i = 0; i < AudioDevice::kChannels + 3; ++i) source.PlayOneShot(clip);
  EXPECT_EQ(source.PlayingCount(), AudioDevice::kChannels + 3);
}

}  // namespace
