// World renderers of characters: a skinned mesh renderer from a template whose materials are its
// own copies (textures and 4-vectors by property name), 3D text labels, and particle restarts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/common/TempDir.h"
#include "tests/platform_api/TestSupport.h"
#include "platform_api/assets/Material.h"
#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/assets/Resources.h"
#include "platform_api/assets/Texture2D.h"
#include "platform_api/render/Renderers.h"
#include "platform_api/scene/World.h"

namespace {

using namespace platform;

// Both objects come from one template, so each check on b after a write through a shows whether
// the write leaked.
TEST(Renderers, SkinnedMeshesOwnTheirMaterialsAndLabelsTheirText) {
  testing_support::TempDir tmp;
  auto o = testing_support::TestWorldOptions();
  // The World takes its options in the constructor, so the data folder has to point at the
  // temporary directory before that; Load then finds the files written below.
  o.folders.data = tmp.Path();
  World w(o);
  std::filesystem::create_directories(tmp.Path() / "Resources/mat");
  // The stream is a temporary: it is flushed and closed at the end of this statement, so the whole
  // file is on disk before Load reads it.
  std::ofstream(tmp.Path() / "Resources/mat/body.mat")
      << R"({"shader": "Custom/Player", "properties": {"_Plane": [0, 0.4, 0]}})";
  std::ofstream(tmp.Path() / "Resources/Body.json") << R"({"components": [
      {"type": "SkinnedMeshRenderer", "materials": [{"$asset": "mat/body", "type": "Material"},
                                                     {"$asset": "mat/body", "type": "Material"}]},
      {"type": "TextMesh", "text": "Name", "characterSize": 0.1},
      {"type": "ParticleSystem", "playOnAwake": false, "duration": 1}]})";
  auto tmpl = Resources::Of(w).Load<ObjectTemplate>("Body");
  ASSERT_TRUE(tmpl);
  SceneObject* a = tmpl->Instantiate(w);
  SceneObject* b = tmpl->Instantiate(w);
  auto* ra = a->GetComponent<SkinnedMeshRenderer>();
  ASSERT_TRUE(ra);
  // This has to precede the first Materials() call, which makes the copies. Both slots name
  // mat/body, so until then they hold the same pointer.
  ASSERT_EQ(ra->SharedMaterials()[0], ra->SharedMaterials()[1]) << "one asset before use";
  const auto& mats = ra->Materials();
  ASSERT_EQ(mats.size(), 2u);
  EXPECT_NE(mats[0], mats[1]);
  EXPECT_EQ(ra->Materials()[0], mats[0]) << "copied once";
  EXPECT_EQ(ra->GetMaterial(), mats[0]);
  auto tex = std::make_shared<Texture2D>(2, 2);
  mats[1]->SetMainTexture(tex);
  mats[1]->SetVector("_WorldPos", Vector4(1, 2, 3, 0));
  EXPECT_EQ(mats[1]->GetVector("_WorldPos"), Vector4(1, 2, 3, 0));
  EXPECT_EQ(mats[1]->GetVector("_Plane"), Vector4(0, 0.4f, 0, 0)) << "a stored 3-vector";
  // A property that was not set reads as the zero vector, and the write to slot 1 did not reach
  // slot 0 although both began as one asset.
  EXPECT_EQ(mats[0]->GetVector("_WorldPos"), Vector4());
  auto* rb = b->GetComponent<SkinnedMeshRenderer>();
  EXPECT_EQ(rb->Materials()[1]->MainTexture(), nullptr) << "another renderer's copies";
  EXPECT_EQ(rb->Materials()[1]->Shader(), "Custom/Player");

  EXPECT_EQ(a->GetComponent<TextMesh>()->text, "Name");
  EXPECT_FLOAT_EQ(a->GetComponent<TextMesh>()->characterSize, 0.1f);

  auto* ps = a->GetComponent<ParticleSystem>();
  EXPECT_FALSE(ps->IsPlaying());
  // With playOnAwake false nothing plays until this call. The 0.5 s step is half of the duration
  // of 1, so the time is above zero when paused.
  ps->Play();
  w.Step(0.5);
  ps->Pause();
  EXPECT_TRUE(ps->IsPaused());
  EXPECT_GT(ps->Time(), 0.0f);
  // Restart from a pause does two things: it plays again and puts the time back to exactly 0.
  ps->Restart();
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_EQ(ps->Time(), 0.0f);
}

}  // namespace
