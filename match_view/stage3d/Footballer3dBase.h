// A footballer or keeper of the 3D stage: a buffered stage entity with its side, its place in
// the side, its kit, its name label and its tactic effect.
#pragma once

#include <optional>
#include <string>

#include "match_view/stage3d/GameConfig.h"
#include "match_view/stage3d/MovingEntity.h"

namespace matchview {

// Tactic effect codes of a footballer.
enum class TacticEffect : int { attup = 0, attdown = 1, defup = 2, defdown = 3, conup = 4 };

class Footballer3dBase : public MovingEntity {
 public:
  int Team = 1;
  int TeamIndex = 0;

  virtual void SetCloth(const Clothes& clothes) { m_kClothes = clothes; }
  void SetName(const std::string& strName) { m_strName = strName; }
  void PlayTacticEffect(int code) { m_oEffect = code; }

  const Clothes& GetClothes() const { return m_kClothes; }
  const std::string& GetName() const { return m_strName; }
  std::optional<int> LastTacticEffect() const { return m_oEffect; }

 private:
  Clothes m_kClothes;
  std::string m_strName;
  std::optional<int> m_oEffect;
};

// An outfield footballer.
class Footballer3d : public Footballer3dBase {};

// A keeper.
class GoalKeeper : public Footballer3dBase {};

}  // namespace matchview
