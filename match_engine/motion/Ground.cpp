/*
 * Computes the ball's motion in two ways: from the launch alone for the calculation side, and by
 * carried state for playback. Both chain flights through CalculateFallTime, whose 0 means that the
 * ball now rolls, and CalculateVZ, which gives the next rebound. Ground velocity stays constant
 * through the flights and drops only in the roll; G and F enter as negative accelerations.
 * CalculateSpeed works the other way, from a target and a time to a launch.
 */
#include "match_engine/motion/Ground.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "match_engine/config/PhysicalConfig.h"

namespace Tobra {

namespace {

constexpr float kMinFlight = 0.05f;
// Bounces shrink by D each time, so any finite launch ends in well under 100 flights.
constexpr int kMaxFlights = 1000;
// Rolling speed components below this are reported as exactly 0, which removes the rounding
// residue of a ball that has stopped.
constexpr float kStill = 0.001f;

float Deadzone(float v) { return std::fabs(v) < kStill ? 0.0f : v; }

[[noreturn]] void TooManyFlights() { throw std::runtime_error("ball flight did not come to rest"); }

}  // namespace

float Ground::CalculateFallTime(float z, float vz) {
  const float G = PhysicalConfig::G;
  if (z < 0) z = 0;
  float t;
  if (z > 0) {
    // The positive root of z + vz*t + G*t^2/2 = 0; G is negative, so the square root is
    // subtracted. If G were -10, z 5 and vz 0 would give -20 / -20 = 1 s.
    t = (-2 * vz - std::sqrt(4 * vz * vz - 8 * G * z)) / (2 * G);
  } else {
    // From the ground the other root is the launch itself. A downward vz gives a negative time,
    // which the check below turns into 0.
    t = -2 * vz / G;
  }
  // Also catches non-finite input, which would otherwise bounce for ever.
  if (!(t >= kMinFlight) || !std::isfinite(t)) return 0;
  return t;
}

float Ground::CalculateVZ(float lastVz, float t) {
  // The sum is the landing velocity; its absolute value points upward again. A flight from the
  // ground lands as fast as it started, so its rebound is D times its launch speed.
  return std::fabs(PhysicalConfig::G * t + lastVz) * PhysicalConfig::D;
}

float Ground::CalculateFallTimeAtAll(float z, float vz) {
  float total = 0;
  for (int i = 0;; ++i) {
    if (i == kMaxFlights) TooManyFlights();
    const float t = CalculateFallTime(z, vz);
    if (t == 0) break;
    vz = CalculateVZ(vz, t);
    total += t;
    // Only the first flight can start above the ground.
    z = 0;
  }
  return total;
}

CVector3 Ground::CalculateSpeed(const CVector3& position, const CVector3& point, float time) {
  const float G = PhysicalConfig::G;
  const float F = PhysicalConfig::F;
  CVector3 u = point - position;
  // Height is left out of d and enters through the vertical speed alone.
  u.SetZ(0);
  const float d = u.VectorMag();
  u.Normalize();

  if (point.Z() > 0 || time <= CalculateFallTimeAtAll(position.Z(), 0)) {
    CVector3 v = (u * d) / time;
    // Solves the height equation for the launch speed that reaches point.Z() exactly at time.
    v.SetZ((point.Z() - position.Z() + 0.5f * (-G) * time * time) / time);
    return v;
  }

  // Longer distances hop higher: 10 gives 1.7, and the limit of 5 is reached at 51.25.
  float hop = std::min(d * 0.08f + 0.9f, 5.0f);
  float tf = CalculateFallTimeAtAll(position.Z(), hop);
  float e = time - tf;
  // The hop's flights would use up the whole time, so the ball is only dropped. The earlier test
  // against that drop time ensures e is now above 0.
  if (e <= 0) {
    hop = 0;
    tf = CalculateFallTimeAtAll(position.Z(), 0);
    e = time - tf;
  }
  // Constant speed for tf and slowing for e cover g * time + F * e^2 / 2, which is set equal to d.
  // If F were -2, d 10, tf 1 and e 2 would give (10 + 4) / 3.
  float g = (d + 0.5f * (-F) * e * e) / time;
  if (g / std::fabs(F) < e) {
    // The ball would stand before the time is up: choose g so that it stops exactly at the point,
    // g * tf + g^2 / (2|F|) = d.
    const float b = -2 * F * tf;
    g = (std::sqrt(b * b - 8 * F * d) - b) / (-2 * F) * (-F);
  }
  CVector3 v = u * g;
  v.SetZ(hop);
  return v;
}

void Ground::CalculatePosition(CVector3& position, CVector3& speed, float deltaTime) {
  const float G = PhysicalConfig::G;
  const float F = PhysicalConfig::F;
  if (deltaTime == 0) return;
  const CVector3 p = position;
  const CVector3 v = speed;

  // Walk the flights: each starts at h from height z0 with vertical speed w.
  float h = 0;
  float z0 = p.Z();
  float w = v.Z();
  float duration = CalculateFallTime(z0, w);
  const bool flew = duration != 0;
  for (int i = 0; duration != 0; ++i) {
    if (i == kMaxFlights) TooManyFlights();
    if (deltaTime <= h + duration) {
      const float s = deltaTime - h;
      position.SetX(p.X() + v.X() * deltaTime);
      position.SetY(p.Y() + v.Y() * deltaTime);
      position.SetZ(z0 + w * s + 0.5f * G * s * s);
      speed.SetX(v.X());
      speed.SetY(v.Y());
      speed.SetZ(w + G * s);
      return;
    }
    const float next = CalculateVZ(w, duration);
    h += duration;
    z0 = 0;
    w = next;
    duration = CalculateFallTime(0, w);
  }

  // Roll from where the last flight ended (or at once, from the launch point).
  const float startX = p.X() + v.X() * h;
  const float startY = p.Y() + v.Y() * h;
  const float o = std::sqrt(v.X() * v.X() + v.Y() * v.Y());
  // A launch too weak to fly keeps its height instead of snapping to the ground.
  position.SetZ(flew ? 0.0f : p.Z());
  speed.SetZ(0);
  if (o == 0) {
    position.SetX(startX);
    position.SetY(startY);
    speed.SetX(0);
    speed.SetY(0);
    return;
  }
  const float nx = v.X() / o;
  const float ny = v.Y() / o;
  // Limited to the stopping time, since beyond it the formula would roll the ball backwards. If F
  // were -3, speed 6 would stop after 2 s, having covered 12 - 6 = 6.
  const float r = std::min(deltaTime - h, o / std::fabs(F));
  const float along = o * r + 0.5f * F * r * r;
  position.SetX(startX + nx * along);
  position.SetY(startY + ny * along);
  speed.SetX(Deadzone(v.X() + F * nx * r));
  speed.SetY(Deadzone(v.Y() + F * ny * r));
}

// Sets up the first flight: lastTime and currentTime are its start and end, lastVz its starting
// speed and vz the rebound after it. lastX and lastY hold the launch point until the roll, and
// tOnGround at 0 means that no roll has begun.
void Ground::Reset(const BallLaunch& launch) {
  hasCommand = true;
  currentCommand = launch;
  const CVector3& p = launch.position;
  const CVector3& v = launch.speed;
  lastX = x = p.X();
  lastY = y = p.Y();
  z = pz = p.Z();
  lastVz = sz = v.Z();
  sx = v.X();
  sy = v.Y();
  speed = std::sqrt(v.X() * v.X() + v.Y() * v.Y());
  dx = speed != 0 ? v.X() / speed : 0;
  dy = speed != 0 ? v.Y() / speed : 0;
  t = CalculateFallTime(pz, v.Z());
  vz = CalculateVZ(v.Z(), t);
  lastTime = 0;
  currentTime = t;
  tOnGround = 0;
}

void Ground::CalculatePosition(const BallLaunch& launch, CVector3& position, CVector3& currentSpeed,
                               float deltaTime) {
  const float G = PhysicalConfig::G;
  const float F = PhysicalConfig::F;
  const CVector3& p = launch.position;
  const CVector3& v = launch.speed;
  // Values are compared as well as the address, so a new command at a reused address, or one whose
  // launch was changed, also starts over.
  const bool same = hasCommand && launch.command == currentCommand.command &&
                    p.X() == currentCommand.position.X() && p.Y() == currentCommand.position.Y() &&
                    p.Z() == currentCommand.position.Z() && v.X() == currentCommand.speed.X() &&
                    v.Y() == currentCommand.speed.Y() && v.Z() == currentCommand.speed.Z() &&
                    launch.evnEffect == currentCommand.evnEffect;
  // The state only runs forward: a seek back within the command starts it over.
  if (!same || deltaTime < lastDelta) Reset(launch);
  lastDelta = deltaTime;

  // This path leaves currentSpeed as the caller passed it.
  if (!launch.evnEffect) {
    position.SetX(p.X() + v.X() * deltaTime);
    position.SetY(p.Y() + v.Y() * deltaTime);
    position.SetZ(p.Z() + v.Z() * deltaTime);
    return;
  }

  // Height.
  if (deltaTime <= currentTime) {
    const float s = deltaTime - lastTime;
    z = pz + lastVz * s + 0.5f * G * s * s;
    sz = lastVz + G * s;
  } else if (tOnGround == 0) {
    // The flight has just ended.
    pz = 0;
    t = CalculateFallTime(0, vz);
    if (t != 0) {
      // The next flight; its heights apply from the next evaluation on.
      lastVz = vz;
      // lastVz must take the old vz first: it starts this flight, while the new vz belongs to the
      // bounce after it. In the same way lastTime takes currentTime before it advances.
      vz = CalculateVZ(vz, t);
      lastTime = currentTime;
      currentTime += t;
    } else {
      z = 0;
      lastX = x;
      lastY = y;
      lastTime = currentTime;
      // The moment the roll ends, on the same clock as deltaTime.
      tOnGround = lastTime + speed / std::fabs(F);
    }
  }

  // Ground position: uniform across the bounces, then the roll until tOnGround.
  if (t > 0) {
    // lastX is still the launch point here, so the whole deltaTime applies, not just the time
    // within this flight.
    x = lastX + v.X() * deltaTime;
    y = lastY + v.Y() * deltaTime;
  } else if (deltaTime <= tOnGround && speed != 0) {
    const float rho = deltaTime - lastTime;
    sx = Deadzone(v.X() + rho * F * dx);
    sy = Deadzone(v.Y() + rho * F * dy);
    sz = 0;
    const float along = speed * rho + 0.5f * F * rho * rho;
    x = lastX + along * dx;
    y = lastY + along * dy;
  }

  position.SetX(x);
  position.SetY(y);
  position.SetZ(z);
  currentSpeed.SetX(sx);
  currentSpeed.SetY(sy);
  currentSpeed.SetZ(sz);
}

}  // namespace Tobra
