// The narration's words show under the picture while their clip plays, and only then.
#include "stories/story_caption.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/controls/text.h"
#include "platform/arabic_display.h"
#include "stories/story_fixture.h"

namespace lawh {
namespace {

using StoryCaptionTest = StoryFixture;

TEST_F(StoryCaptionTest, ShowsTheLineOfTheNarrationPlayingAndHidesItsPanelBetweenNarrations) {
  Object* panel = run.engine().find("CaptionPanel", true);
  ASSERT_TRUE(panel);
  const Text& caption = *panel->find("Caption")->get<Text>();
  const StoryCaption& captions = *run.engine().findComponent<StoryCaption>();
  startStory();
  // The narration starts at 2.8 s of the script, so 2.7 and 2.9 look just before and just after
  // it.
  stepTo(2.7);
  EXPECT_FALSE(panel->activeSelf());
  stepTo(2.9);
  ASSERT_TRUE(panel->activeSelf());
  // The label holds the line in its display form, so the stored line goes through
  // arabicDisplayText before the two are compared.
  EXPECT_EQ(caption.text, arabicDisplayText(captions.Lines.at("VoiceScene1_1")));
  // The end is worked out from the clip's own length, so a new recording of another length needs
  // no change here.
  const double clipSeconds = story().VoiceScene1_1->duration();
  stepTo(2.8 + clipSeconds + 0.1);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(StoryCaptionTest, EveryNarrationClipHasALine) {
  const StoryCaption& captions = *run.engine().findComponent<StoryCaption>();
  const AnimationManager& s = story();
  // The clips are listed by hand: one added to AnimationManager is not checked until it is added
  // here too.
  for (const AudioClipPtr& clip :
       {s.VoiceScene1_1, s.VoiceScene2_1, s.VoiceScene2_2, s.VoiceScene2_3, s.VoiceScene4_1, s.VoiceScene4_2,
        s.VoiceScene4_3, s.VoiceScene4_4, s.VoiceScene5_1, s.VoiceScene6_1, s.VoiceScene6_12, s.VoiceScene6_2,
        s.VoiceScene6_3, s.VoiceScene7_1, s.VoiceScene7_2, s.VoiceScene8_1, s.VoiceScene9_1}) {
    ASSERT_TRUE(clip);
    EXPECT_TRUE(captions.Lines.count(clip->name())) << clip->name();
  }
}

}  // namespace
}  // namespace lawh
