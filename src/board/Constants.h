#pragma once
// Collision tags every board object carries.
namespace Corvane::Volleyra {

class Constants {
 public:
  static constexpr const char* BALL_TAG = "Ball";
  static constexpr const char* FLOOR_TAG = "Floor";
  static constexpr const char* HITABLE_TAG = "Hitable";
  static constexpr const char* PICKABLE_TAG = "Pickable";
  static constexpr const char* VFX_TAG = "VFX";
};

}  // namespace Corvane::Volleyra
