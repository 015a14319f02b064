/*
 * Moves, ages and expires particles once per update, then adds new ones while playing. Timed
 * bursts and the steady rate both go through emit(), which also works on a stopped system.
 * Stopping ends the births but leaves live particles to finish unless a clear is asked for.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/random.h"

namespace lawh {

void ParticleSystem::awake() {
  if (playOnAwake) play();
}

void ParticleSystem::play() {
  playing_ = true;
  elapsed_ = 0;
  emitCarry_ = 0;
  nextBurst_ = 0;
}

void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  if (clearParticles) particles_.clear();
}

void ParticleSystem::emit(int count) {
  Random& rnd = engine().random();
  // In local mode particles start around zero, so positions stay relative to the object.
  Vec3 origin = worldSpace ? object().position() : Vec3{};
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
    Particle p;
    float around = rnd.range(0.0f, 2 * kPi);
    // The square root spreads births evenly over the disc; a plain random radius would crowd the
    // centre.
    float r = spawnRadius * std::sqrt(rnd.value01());
    p.position = origin + Vec3{std::cos(around) * r, std::sin(around) * r, 0};
    // A direction inside the cone around +y, in the screen plane.
    float angle = (90 + rnd.range(-coneAngle, coneAngle)) * kDegToRad;
    float speed = startSpeed * (1 + rnd.range(-speedRandomness, speedRandomness));
    p.velocity = Vec3{std::cos(angle), std::sin(angle), 0} * speed;
    p.lifetime = std::max(0.01f, startLifetime * (1 + rnd.range(-lifetimeRandomness, lifetimeRandomness)));
    p.size = startSize * (1 + rnd.range(-sizeRandomness, sizeRandomness));
    p.spin = spinSpeed * (rnd.value01() < 0.5f ? -1 : 1);
    p.rotation = rnd.range(0.0f, 360.0f);
    p.color = colors.empty() ? Color::white() : colors[std::size_t(rnd.range(0, int(colors.size())))];
    particles_.push_back(p);
  }
}

void ParticleSystem::update() {
  float dt = time().delta;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  // Runs before the births below, so new particles first age on the next update.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  elapsed_ += dt;
  while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= elapsed_) emit(bursts[nextBurst_++].count);
  // Fractions carry over: 20 per second at 1/60 s adds 0.33, one birth about every third frame.
  emitCarry_ += emissionRate * dt;
  int n = int(emitCarry_);
  emitCarry_ -= n;
  emit(n);
  if (elapsed_ >= duration) {
    if (looping) {
      // Keeps the overshoot, so loops don't drift.
      elapsed_ -= duration;
      nextBurst_ = 0;
    } else {
      playing_ = false;
    }
  }
}

}  // namespace lawh
