#pragma once

// The colours a child paints with, in the painter's pencils and the colouring book's palette: sixteen
// bright ones, each with the resource of the voice that says its name.

#include <array>
#include <string_view>

#include "engine/math.h"

namespace lawh {

struct PaletteColor {
  Color color;
  std::string_view voice;  // an audio clip resource
};

inline constexpr std::array<PaletteColor, 16> kPalette{{
    {Color::rgb255(230, 40, 40), "Voices/Colors/Red"},
    {Color::rgb255(255, 140, 0), "Voices/Colors/Orange"},
    {Color::rgb255(255, 215, 0), "Voices/Colors/Yellow"},
    {Color::rgb255(40, 170, 60), "Voices/Colors/Green"},
    {Color::rgb255(140, 220, 80), "Voices/Colors/LightGreen"},
    {Color::rgb255(30, 100, 230), "Voices/Colors/Blue"},
    {Color::rgb255(90, 190, 250), "Voices/Colors/SkyBlue"},
    {Color::rgb255(140, 60, 200), "Voices/Colors/Purple"},
    {Color::rgb255(255, 120, 180), "Voices/Colors/Pink"},
    {Color::rgb255(140, 80, 40), "Voices/Colors/Brown"},
    {Color::rgb255(30, 30, 30), "Voices/Colors/Black"},
    {Color::rgb255(150, 150, 150), "Voices/Colors/Grey"},
    {Color::rgb255(255, 200, 150), "Voices/Colors/Peach"},
    {Color::rgb255(0, 190, 170), "Voices/Colors/Turquoise"},
    {Color::rgb255(210, 160, 30), "Voices/Colors/Gold"},
    {Color::rgb255(150, 20, 60), "Voices/Colors/Crimson"},
}};
inline constexpr std::string_view kEraserVoice = "Voices/Colors/Eraser";

}  // namespace lawh
