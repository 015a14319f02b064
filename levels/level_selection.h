#pragma once

// The level map of the letter screen ("Letter") and of the number screen ("Number"): one button per
// level, "Level_" + n (n from 1 to Num_OF_LETTERS), each a Button with three looks as children, "Open",
// "Close" and "Achieved". It tells the two maps apart by the active scene's name ("Number" in it).
//
// At start it finds the fader ("FaderBG") and refreshes the board 2 s later (CheckAllLevels): a level
// whose completion key is 3 shows its achieved look, any other its open look and joins the open list;
// every button loses its click listeners and gets one, FadeInScreen(n); then the stage selection adds
// its own (selectStage.getallId), and an inviting animation starts: every 8.6 s, until a level has been
// chosen on this screen, a random open level plays the click on channel 3, shakes and pulses.
//
// A touch on level n (FadeInScreen) above LevelReached (28 letters, 10 numbers) does nothing. Otherwise
// the click effect plays on the button, the music fades out and the fader shows; opened from the main
// menu ("lastSceneOpened" contains "MainMenu") the greeting plays on channel 4 and the fader turns opaque
// in 0.5 s after 2.9 s, else after 0.9 s; then SelectLevel(n) stores "SelectedLevel", shows the tracing
// activity, hides the map and fades the fader to clear in 1.8 s.

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class Object;
class ParticleSystem;

// The seam to the activity's stage selection (SelectStage): getallId reloads its content ids and adds
// its own click listener to every level button. The scene wires it once the stage selection exists.
struct StageSelectionHooks {
  std::function<void()> getallId;
};

class LevelSelection : public Component {
 public:
  static constexpr int kLetterLevels = 28;
  static constexpr int kNumberLevels = 10;
  static constexpr int kAchieved = 3;  // completion value of a level whose three stages are done
  static constexpr float kRefreshDelay = 2;
  static constexpr float kGreetingDelay = 2.9f;
  static constexpr float kPlainDelay = 0.9f;
  static constexpr float kFaderInSeconds = 0.5f;
  static constexpr float kFaderOutSeconds = 1.8f;
  static constexpr float kInviteEvery = 8.6f;
  static constexpr float kClickScale = 1.2f;
  static constexpr float kClickScaleSeconds = 0.14f;
  static constexpr float kInviteScaleSeconds = 0.17f;
  static constexpr float kInviteScaleAfter = 1;  // seconds after the shake starts
  static constexpr float kShakeSeconds = 1.2f;
  static constexpr float kShakeDegrees = 90;
  static constexpr int kShakeVibrato = 6;
  static constexpr float kShakeRandomness = 14;
  static constexpr float kStarNearer = 2;  // units added to the star burst's z

  // --- editor fields ---
  int Num_OF_LETTERS = kLetterLevels;
  AudioClipPtr ClickClip;
  AudioClipPtr LetsStartAudio;
  Ref<ParticleSystem> StarParticle;
  Ref<Object> LettersObj;       // the tracing activity's objects
  Ref<Object> LvlSelectionObj;  // the map's objects
  StageSelectionHooks selectStage;

  // --- working state ---
  bool IsNumbersScene = false;
  Ref<Object> FaderScreen;
  int First_LevelNum = 1;
  int LevelReached = 0;
  std::vector<Ref<Object>> UnlockedLevelsTrans;
  bool levelChosen = false;  // a level has been chosen on this screen

  void CheckAllLevels();
  void FadeInScreen(int num);
  void SelectLevel(int levelNum);
  void AchieveLevel(int num);
  void OpenLevel(int num);
  void ClickEffect(Object& button);

  void start() override;

 private:
  Object* levelButton(int n) const;
  std::string completionKey(int n) const;
  void showLook(int n, const char* shown);
  void pulse(Object& button, float seconds);
  Routine inviting();
};

}  // namespace lawh
