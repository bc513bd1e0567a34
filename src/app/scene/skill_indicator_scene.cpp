#include "app/scene/skill_indicator_scene.h"

#include "app/scene/board_scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace volleyra_app {

using platform::Color;
using platform::GameObject;

namespace {

platform::MaterialPtr Glass(Color c, int queue) {
  auto m = platform::Material::Create(platform::ShaderKind::Unlit, c);
  m->blend = platform::BlendMode::Transparent;
  m->renderQueue = queue;
  return m;
}

// The highlight drawn over the bricks: a soft fill inside a bright rim of constant width. The
// indicator itself is flat (its z scale is 0), so its look is kept in front of the board by a
// separate object that copies its place, size and visibility.
class IndicatorLook : public platform::ComponentOf<IndicatorLook> {
 public:
  platform::Ref<SkillIndicator> indicator;
  platform::Ref<GameObject> body;
  platform::Ref<GameObject> fill;
  platform::Ref<GameObject> edges[4];  // top, bottom, left, right
  float depth = -1.0f;
  float rim = 0.07f;  // world units

  void LateUpdate() override {
    SkillIndicator* i = indicator.get();
    GameObject* b = body.get();
    if (!b) return;
    const bool shown = i && i->gameObject()->activeInHierarchy();
    if (b->activeSelf() != shown) b->SetActive(shown);
    if (!shown) return;
    platform::Vector3 p = i->transform()->position();
    platform::Vector3 s = i->transform()->localScale();
    transform()->SetPosition({p.x, p.y, p.z + depth});
    if (GameObject* f = fill.get()) f->transform()->SetLocalScale({s.x, s.y, 1});
    const platform::Vector3 place[4] = {{0, s.y * 0.5f, 0}, {0, -s.y * 0.5f, 0}, {-s.x * 0.5f, 0, 0}, {s.x * 0.5f, 0, 0}};
    const platform::Vector3 size[4] = {{s.x + rim, rim, 1}, {s.x + rim, rim, 1}, {rim, s.y + rim, 1}, {rim, s.y + rim, 1}};
    for (int k = 0; k < 4; ++k)
      if (GameObject* e = edges[k].get()) {
        e->transform()->SetLocalPosition({place[k].x, place[k].y, -0.01f});
        e->transform()->SetLocalScale(size[k]);
      }
  }
};

}  // namespace

SkillIndicator* BuildSkillIndicator(const BoardScene& board) {
  // Built inactive: it wakes hidden, and only a skill button shows it.
  GameObject* root = GameObject::Create("SkillIndicator");
  root->SetActive(false);
  root->SetLayer(BoardLayers::BoardView);
  auto* indicator = root->AddComponent<SkillIndicator>();

  // In front of the bricks (the board camera looks along +z): a unit quad that the indicator's size
  // stretches.
  GameObject* look = GameObject::Create("SkillIndicatorLook");
  GameObject* body = GameObject::Create("Body", look->transform());
  GameObject* fill = platform::CreatePrimitive(platform::PrimitiveType::Quad, "Fill", body->transform(),
                                               Glass({1.0f, 0.9f, 0.45f, 0.26f}, 10));
  auto* follower = look->AddComponent<IndicatorLook>();
  follower->indicator = indicator;
  follower->body = body;
  follower->fill = fill;
  for (auto& edge : follower->edges) {
    edge = platform::CreatePrimitive(platform::PrimitiveType::Quad, "Rim", body->transform(),
                                     Glass({1.0f, 0.96f, 0.7f, 0.9f}, 11));
    edge->SetLayer(BoardLayers::BoardView);
  }
  for (GameObject* go : {look, body, fill}) go->SetLayer(BoardLayers::BoardView);
  body->SetActive(false);

  const auto& t = board.superCellTemplates;
  if (t.size() > static_cast<size_t>(SuperCellType::BOMB)) {
    indicator->hLazer = t[static_cast<size_t>(SuperCellType::HLAZER)];
    indicator->vLazer = t[static_cast<size_t>(SuperCellType::VLAZER)];
    indicator->bomb = t[static_cast<size_t>(SuperCellType::BOMB)];
  }
  if (auto* gm = board.gameManager.get()) gm->skillIndicator = indicator;
  return indicator;
}

}  // namespace volleyra_app
