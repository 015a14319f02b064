// The generated sounds: the list names every clip the app plays, the build has written each of them
// as a clip the engine can play, and every word the tracing screens show can be heard.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/wav_decoder.h"

namespace lawh {
namespace {

namespace fs = std::filesystem;

const fs::path kListFile = fs::path(LAWH_SOURCE_DIR) / "assets/sounds/clips.tsv";
const fs::path kGenerated = fs::path(LAWH_SOURCE_DIR) / "assets/generated";

struct ListedClip {
  std::vector<std::string> fields;  // resource, kind, source, used by
  const std::string& resource() const { return fields[0]; }
  const std::string& kind() const { return fields[1]; }
  const std::string& source() const { return fields[2]; }
};

std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream stream(line);
  for (std::string field; std::getline(stream, field, '\t');) fields.push_back(field);
  return fields;
}

const std::vector<ListedClip>& listedClips() {
  static const std::vector<ListedClip> clips = [] {
    std::vector<ListedClip> read;
    std::ifstream file(kListFile);
    for (std::string line; std::getline(file, line);) {
      if (line.empty() || line[0] == '#') continue;
      read.push_back({splitTabs(line)});
    }
    return read;
  }();
  return clips;
}

const ListedClip* findClip(const std::string& resource) {
  for (const ListedClip& clip : listedClips()) {
    if (clip.fields.size() == 4 && clip.resource() == resource) return &clip;
  }
  return nullptr;
}

// Arabic as it is compared: without vowel marks and tatweel, hamza seats on alif read as alif, final
// taa marbuta as haa and alif maqsura as yaa, so "تُفّاحَه" and "تفاحة" are the same word.
std::u32string comparable(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char lead = utf8[i];
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < utf8.size(); ++k) code = (code << 6) | (utf8[i + k] & 0x3F);
    i += length;
    if ((code >= 0x064B && code <= 0x065F) || code == 0x0670 || code == 0x0640) continue;
    if (code == 0x0622 || code == 0x0623 || code == 0x0625) code = 0x0627;
    if (code == 0x0629) code = 0x0647;
    if (code == 0x0649) code = 0x064A;
    out.push_back(code);
  }
  return out;
}

void expectSpoken(const std::string& resource, const std::string& word) {
  const ListedClip* clip = findClip(resource);
  ASSERT_NE(clip, nullptr) << resource << " is not in the list";
  EXPECT_EQ(clip->kind(), "speech") << resource;
  EXPECT_TRUE(comparable(clip->source()) == comparable(word))
      << resource << " says \"" << clip->source() << "\", the screen shows \"" << word << "\"";
}

TEST(SoundList, GivesEveryClipOneResourceAKindItsSourceAndItsUser) {
  ASSERT_FALSE(listedClips().empty()) << kListFile;
  std::set<std::string> resources;
  for (const ListedClip& clip : listedClips()) {
    ASSERT_EQ(clip.fields.size(), 4u) << "line starting \"" << clip.fields[0] << "\"";
    EXPECT_TRUE(clip.kind() == "speech" || clip.kind() == "effect" || clip.kind() == "music")
        << clip.resource() << ": " << clip.kind();
    EXPECT_FALSE(clip.source().empty()) << clip.resource();
    EXPECT_FALSE(clip.fields[3].empty()) << clip.resource();
    EXPECT_TRUE(resources.insert(clip.resource()).second) << clip.resource() << " is listed twice";
  }
}

TEST(GeneratedSounds, AreMonoClipsAt22050HzWithSoundInThem) {
  for (const ListedClip& clip : listedClips()) {
    std::string error;
    const AudioClipPtr decoded = loadWavFile(kGenerated / (clip.resource() + ".wav"), &error);
    ASSERT_NE(decoded, nullptr) << clip.resource() << ": " << error;
    EXPECT_EQ(decoded->channels(), 1) << clip.resource();
    EXPECT_EQ(decoded->sampleRate(), 22050) << clip.resource();
    EXPECT_GT(decoded->frames(), 0u) << clip.resource();
  }
}

// A loop plays on a looping channel: its last sample runs straight into its first.
TEST(GeneratedSounds, LoopsJoinTheirOwnStartWithoutAClick) {
  int loops = 0;
  for (const ListedClip& clip : listedClips()) {
    if (!clip.resource().ends_with("Loop")) continue;
    ++loops;
    const AudioClipPtr decoded = loadWavFile(kGenerated / (clip.resource() + ".wav"));
    ASSERT_NE(decoded, nullptr) << clip.resource();
    const std::vector<float>& samples = decoded->samples();
    EXPECT_LT(std::fabs(samples.back() - samples.front()), 0.05f) << clip.resource();
  }
  EXPECT_GE(loops, 5);  // the three music loops, the chalk and the drawing
}

// Silence is acceptable where a machine lacks espeak-ng or sox, never because a recipe broke.
TEST(GeneratedSounds, AreNeverSilentBecauseTheirRecipeFailed) {
  std::ifstream placeholders(kGenerated / ".placeholders");
  for (std::string line; std::getline(placeholders, line);) {
    EXPECT_TRUE(line.ends_with(" missing")) << line;
  }
}

TEST(TracingSounds, EveryLetterLevelHasItsNarrationLetterWordAndPictureSound) {
  // The word of each letter level, as the screen shows it and the usage events name it.
  const std::vector<std::string> words = {"اسد",   "بطريق", "تفاحه", "ثوب",  "جزرة", "حمار", "خيط",
                                          "دجاجة", "ذره",   "رمح",   "زهرة", "سمكة", "شجره", "صبار",
                                          "ضفدع",  "طائرة", "ظرف",   "عنب",  "غزال", "فيل",  "قلم",
                                          "كرة",   "ليمون", "مقص",   "نملة", "هرة",  "ورقة", "يقطين"};
  ASSERT_EQ(words.size(), 28u);
  for (std::size_t level = 1; level <= words.size(); ++level) {
    const std::string path = "Voices/Letters/" + std::to_string(level);
    expectSpoken(path + "/ImgVoice", words[level - 1]);
    for (const char* part : {"/Full", "/Letter", "/Elem"}) {
      EXPECT_NE(findClip(path + part), nullptr) << path + part << " is not in the list";
    }
  }
}

TEST(TracingSounds, EveryNumberLevelSaysItsNumberAndHasItsNarrationAndCounting) {
  const std::vector<std::string> numbers = {"واحد", "اثنان", "ثلاثة",  "أربعة", "خمسة",
                                            "ستة",  "سبعة",  "ثمانية", "تسعة",  "عشرة"};
  for (std::size_t level = 1; level <= numbers.size(); ++level) {
    const std::string path = "Voices/Numbers/" + std::to_string(level);
    expectSpoken(path + "/Letter", numbers[level - 1]);
    EXPECT_NE(findClip(path + "/vo1"), nullptr) << path << "/vo1 is not in the list";
    const ListedClip* counting = findClip(path + "/ImgVoice");
    ASSERT_NE(counting, nullptr) << path << "/ImgVoice is not in the list";
    // One counted object per beat: the picture of number n waits n beats before the glyph comes in.
    const std::vector<std::string> beats = [&] {
      std::vector<std::string> parts;
      std::stringstream stream(counting->source());
      for (std::string part; std::getline(stream, part, '|');) parts.push_back(part);
      return parts;
    }();
    ASSERT_EQ(beats.size(), level) << counting->source();
    for (std::size_t i = 0; i < level; ++i) {
      EXPECT_TRUE(comparable(beats[i]) == comparable(numbers[i])) << path << " counts \"" << beats[i] << "\"";
    }
  }
}

TEST(TracingSounds, EachPraiseWordIsSpokenByItsClipInTheOrderTheTextsAreShown) {
  const std::vector<std::pair<std::string, std::string>> praise = {{"Voices/Praise/Great", "رائع"},
                                                                   {"Voices/Praise/WellDone", "أحسنت"},
                                                                   {"Voices/Praise/Excellent", "ممتاز"}};
  for (const auto& [resource, word] : praise) expectSpoken(resource, word);
}

}  // namespace
}  // namespace lawh
