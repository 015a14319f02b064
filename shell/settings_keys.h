#pragma once

// Every key of the settings store (engine.settings()), in one place, so no feature writes a key by hand.
// A key is read with the type it was written with; a key never written reads as 0, 0.0f or "".
// Composed keys: a fixed prefix, the decimal level number or list position (no leading zeros) and,
// where shown, a fixed suffix; the trailing space of "lettersList " and its siblings is part of the key.
//
// Not here, on purpose: the sign-in token "user_token" and the remembered password "signup-password".
// They are secrets and live only in the credential store (platform/credential_store.h:
// kUserTokenCredential, kSignupPasswordCredential), never in the settings store. Signing out deletes
// every key of the store and erases those two credentials.

#include <string>
#include <string_view>

namespace lawh::keys {

// --- navigation and activity state ---
inline constexpr std::string_view kLastSceneOpened = "lastSceneOpened";  // string: "MainMenu" or "Letter"
// string: "Letters", "Numbers", "Shapes" or "Colors"
inline constexpr std::string_view kLoadingAnimToPlay = "LoadingAnimToPlay";
inline constexpr std::string_view kSelectedLevel = "SelectedLevel";  // int, 1-based level of the map
// int, 0-based coloring picture (flushed at once when written)
inline constexpr std::string_view kPaintSelected = "PaintSelected";
inline constexpr std::string_view kColors = "Colors";  // int: suffix of the painter's colour event

// --- tracing progress: int 0..3, the highest stage finished (3: level achieved); see raiseCompletion ---
std::string letterCompleted(int level);  // "Letter_" + n + "_Completed", letters 1..28
std::string numberCompleted(int level);  // "NumLetter_" + n + "_Completed", numbers 1..10

// --- planet progress meters: float, the fill fraction 0..1 of each planet's progress image ---
inline constexpr std::string_view kPlanetLettersLevels = "PlanetLetterslevels";
inline constexpr std::string_view kPlanetNumbersLevels = "PlanetNumberslevels";
inline constexpr std::string_view kPlanetColorsLevels = "PlanetColorslevels";
inline constexpr std::string_view kPlanetShapesLevels = "PlanetShapeslevels";

// --- server content ids: int, the i-th item (0-based) of each downloaded list ---
std::string lettersList(int i);  // "lettersList " + i
std::string numbersList(int i);  // "NumbersList " + i
std::string paintsList(int i);   // "PaintsList " + i
std::string shapesList(int i);   // "ShapesList " + i

// --- sign-in state (int 0/1 unless noted) ---
inline constexpr std::string_view kUserLogin = "user_login";
inline constexpr std::string_view kSplashLogin = "splash_login";
inline constexpr std::string_view kEmailUser = "EmailUser";  // string
inline constexpr std::string_view kSaveEP = "saveEP";  // string "True"/"False"; refill on "true" or "True"
inline constexpr std::string_view kSavePrivcy = "savePrivcy";  // string "True"/"False"
// int: 1 boy, 2 girl, 3 while a sign-up form is being built
inline constexpr std::string_view kSignupGender = "signup-gender";

// --- the parent's user info ---
inline constexpr std::string_view kStatus = "status";  // int
inline constexpr std::string_view kGender = "gender";  // string (the profile display reads it as an int)
inline constexpr std::string_view kTitle = "title";
inline constexpr std::string_view kUserEmail = "user_email";
inline constexpr std::string_view kFirstName = "first_name";  // overwritten with the chosen child's name
inline constexpr std::string_view kLastName = "last_name";
inline constexpr std::string_view kAge = "age";         // int
inline constexpr std::string_view kUserId = "user_id";  // int: the parent account's own id
inline constexpr std::string_view kFatherName = "father_name";

// --- children of the account ---
inline constexpr std::string_view kUser = "user";      // int: position of the chosen child
inline constexpr std::string_view kUserid = "userid";  // int: server id of the chosen child
// string: progress posts not yet taken by the account server (account/progress_queue.h)
inline constexpr std::string_view kProgressQueue = "ProgressQueue";
inline constexpr std::string_view kNumberOfKid = "number oF kid";  // int
std::string childUserId(int i);                                    // "user_id" + i, int (no space before i)
std::string childFirstName(int i);                                 // "first_name" + i, string
std::string childGender(int i);                                    // "gender" + i, string
std::string childAge(int i);                                       // "age" + i, string

// --- the chosen child's progress from the server: float percentages (flushed when the bars are drawn) ---
inline constexpr std::string_view kLettersPerformance = "letters_performance";
inline constexpr std::string_view kNumbersPerformance = "numbers_performance";
inline constexpr std::string_view kPuzzlesPerformance = "puzzles_performance";
inline constexpr std::string_view kShapesPerformance = "shapes_performance";

// --- school ---
inline constexpr std::string_view kIsStudent = "Is Student";     // float 1.0 / 0.0
inline constexpr std::string_view kNumberOfMsg = "numberofmsg";  // int

// --- named by sign-out's deletions only ---
inline constexpr std::string_view kUserName = "UserName";
inline constexpr std::string_view kMotherName = "mother_name";
inline constexpr std::string_view kLastLogin = "last_login";

}  // namespace lawh::keys
