#pragma once

// The on-screen back button and the device back key. At start the component finds the loading screen
// parts and the fader (its FaderBG field, else the object named "FaderBG"), wires the Button of its own
// object to FadeInScreen and puts that button at anchored position (-65, 50).
//
// Going back (back()) plays the back click on the clicks channel at 0.7, then acts on the active scene:
//   "MainMenu"                                   the app quits
//   "ColoringMain", "MyPaints", "MyLetters",     every sound channel fades out and the loader, with
//   "MyNumbers", "StoriesTest", "Colors",        its progress panel and the activity characters,
//   "Shapes"                                     opens "MainMenu"
//   "Letter", "Number"                           tracing activity on screen: it is torn down and
//                                                hidden, the map shows, the fader fades to clear in
//                                                0.6 s and hides, the map is refreshed (OnWin) and its
//                                                loop "CanvasLS/BG" restarts; no scene loads.
//                                                Map on screen: the loader opens "MainMenu" (no fade
//                                                of the sound)
//   any other                                    nothing beyond the click
// FadeInScreen() goes back at once without a fader; otherwise it shows the fader, fades the music
// out, fades the fader to opaque in 0.5 s and then goes back. The device back key goes
// back at once, every frame it is pressed.

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "shell/scene_loader.h"
#include "shell/tracing_activity_link.h"

namespace lawh {

class Object;
class Slider;
class BackNavigation : public Component {
 public:
  static constexpr Vec2 kButtonPosition{-65, 50};
  static constexpr float kClickVolume = 0.7f;
  static constexpr float kFadeToOpaqueSeconds = 0.5f;
  static constexpr float kFadeToClearSeconds = 0.6f;

  // --- editor fields ---
  AudioClipPtr BackClip;  // the back click
  Ref<Object> FaderBG;    // the fader; when unset, the object named "FaderBG" is found at start
  Ref<Object> BalloonsParent;
  Ref<Object> ProgressPanel;
  Ref<Slider> ProgressSlider;
  Ref<Object> ActivityCharacters;  // shown with the progress panel; may be null
  TracingActivityLink activity;

  void back();
  void FadeInScreen();

  void start() override;
  void update() override;

  // The load this button started, for the loading screen check; null before.
  const SceneLoader& loader() const { return loader_; }

 private:
  void returnToMap();
  void openMainMenu();

  SceneLoader loader_;
};

}  // namespace lawh
