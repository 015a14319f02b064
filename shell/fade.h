#pragma once

// Fades of what an object shows: the alpha of its UI graphic (image, text) or of its text mesh.

namespace lawh {

class Object;
class Tween;

// The alpha the object shows now (1 when it has no graphic).
float shownAlpha(const Object& o);
void setShownAlpha(Object& o, float alpha);
// A tween of that alpha to `alpha` over `seconds` (the tweens' default ease), owned by the graphic; null when
// the object shows no graphic.
Tween* fadeShown(Object& o, float alpha, float seconds);

}  // namespace lawh
