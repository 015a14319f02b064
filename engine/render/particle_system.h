#pragma once

// A small particle system: tinted sprites that are born at the object (within a radius), fly with a
// speed in a random direction inside a cone around +y (or all around), fall with gravity, spin, shrink
// and fade over their life. Enough for sparkles, stars, confetti and chalk puffs.
// Times are seconds of game time; sizes and speeds in world units.

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/render/texture.h"

namespace lawh {

class ParticleSystem : public Component {
 public:
  struct Burst {
    float time = 0;  // seconds after play()
    int count = 10;
  };
  struct Particle {
    Vec3 position, velocity;
    float age = 0, lifetime = 1, size = 1, rotation = 0, spin = 0;
    Color color;
  };

  std::shared_ptr<Sprite> sprite;             // null: a soft round dot
  std::vector<Color> colors{Color::white()};  // each particle picks one
  float startLifetime = 1, startSpeed = 2, startSize = 0.5f;
  float lifetimeRandomness = 0.3f, speedRandomness = 0.5f, sizeRandomness = 0.3f;  // fractions
  float emissionRate = 0;  // particles per second while playing
  std::vector<Burst> bursts;
  float duration = 1;
  bool looping = false, playOnAwake = false;
  float gravity = 0;      // world units per second squared, down
  float coneAngle = 180;  // degrees around +y; 180: every direction
  float spawnRadius = 0;
  float spinSpeed = 0;  // degrees per second, random sign
  bool shrink = true, fade = true;
  bool worldSpace = true;
  int sortingOrder = 10;
  int maxParticles = 500;

  void play();
  void stop(bool clearParticles = false);
  void emit(int count);
  void clear() { particles_.clear(); }
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }

  void awake() override;
  void update() override;

 private:
  std::vector<Particle> particles_;
  bool playing_ = false;
  float elapsed_ = 0, emitCarry_ = 0;
  std::size_t nextBurst_ = 0;
};

}  // namespace lawh
