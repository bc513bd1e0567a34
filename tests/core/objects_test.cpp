// Templates, references, activation and events.
#include <string>
#include <vector>

#include "engine_fixture.h"

using namespace platform;

namespace {

class Holder : public ComponentOf<Holder> {
 public:
  Ref<GameObject> inner;    // points inside the same template
  Ref<GameObject> outer;    // points at something else in the scene
  // Points at the holding component itself, so a copy has to end up pointing at its own Holder and
  // not at the template's.
  Ref<Holder> self;
  int value = 0;
};

std::vector<std::string> enableLog;

class EnableLog : public ComponentOf<EnableLog> {
 public:
  void OnEnable() override { log->push_back(name() + " on"); }
  void OnDisable() override { log->push_back(name() + " off"); }
  // Set by default because OnEnable already runs inside AddComponent, before a test could assign
  // the pointer.
  std::vector<std::string>* log = &enableLog;
};

using ObjectsTest = testsupport::EngineTest;

TEST_F(ObjectsTest, TemplateCopiesRemapInnerReferencesAndKeepOuterOnes) {
  GameObject* outside = Make("outside");
  GameObject* tmpl = scene().CreateTemplate("brick");
  GameObject* label = scene().CreateGameObject("label", tmpl->transform());
  auto* h = tmpl->AddComponent<Holder>();
  h->inner = label;
  h->outer = outside;
  h->self = h;
  h->value = 7;
  EXPECT_FALSE(tmpl->activeInHierarchy());
  EXPECT_EQ(scene().Find("brick"), nullptr);  // templates are not in the live scene

  GameObject* copy = Instantiate(*tmpl, Vector3(1, 2, 0), Quaternion::identity());
  auto* hc = copy->GetComponent<Holder>();
  ASSERT_NE(hc, nullptr);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(hc->value, 7);
  // The copied reference is swapped for the label in the same place under the copy, while outer,
  // whose target was not copied, keeps pointing at the original object.
  EXPECT_EQ(hc->inner.get(), copy->transform()->Find("label")->gameObject());
  EXPECT_NE(hc->inner.get(), label);
  EXPECT_EQ(hc->outer.get(), outside);
  EXPECT_EQ(hc->self.get(), hc);
  EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 0));
}

TEST_F(ObjectsTest, EditingATemplateChangesOnlyLaterCopies) {
  GameObject* tmpl = scene().CreateTemplate("ball");
  tmpl->AddComponent<Holder>()->value = 1;
  GameObject* first = Instantiate(*tmpl);
  // Values are taken when Instantiate runs: first keeps 1, and only second, made after this edit,
  // gets 2.
  tmpl->GetComponent<Holder>()->value = 2;
  GameObject* second = Instantiate(*tmpl);
  EXPECT_EQ(first->GetComponent<Holder>()->value, 1);
  EXPECT_EQ(second->GetComponent<Holder>()->value, 2);
}

TEST_F(ObjectsTest, InstantiatingAComponentReturnsTheCopysComponent) {
  GameObject* tmpl = scene().CreateTemplate("t");
  auto* h = tmpl->AddComponent<Holder>();
  GameObject* parent = Make("parent");
  parent->transform()->SetPosition({10, 0, 0});
  Holder* copy = Instantiate(*h, parent->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, h);
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  EXPECT_EQ(copy->transform()->position(), Vector3(10, 0, 0));  // local pose kept under the parent
}

TEST_F(ObjectsTest, ActivationRunsOnEnableAndOnDisableDownTheHierarchy) {
  std::vector<std::string>& log = enableLog;
  GameObject* a = Make("a");
  GameObject* b = Make("b", a->transform());
  GameObject* c = Make("c", b->transform());
  for (GameObject* g : {a, b, c}) g->AddComponent<EnableLog>();
  log.clear();
  // With c already off, switching a off reports only a and b; c gets no second OnDisable. Both
  // directions go from parent to child.
  c->SetActive(false);
  a->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"c off", "a off", "b off"}));
  log.clear();
  a->SetActive(true);  // c stays off: its own flag is still false
  EXPECT_EQ(log, (std::vector<std::string>{"a on", "b on"}));
  EXPECT_FALSE(c->activeInHierarchy());
  log.clear();
  b->GetComponent<EnableLog>()->SetEnabled(false);
  EXPECT_EQ(log, (std::vector<std::string>{"b off"}));
}

TEST_F(ObjectsTest, GetComponentInChildrenSkipsInactiveUnlessAsked) {
  GameObject* root = Make("root");
  GameObject* kid = Make("kid", root->transform());
  kid->AddComponent<Holder>();
  kid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Holder>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Holder>(true), nullptr);
  // The search upwards begins with the object itself, so kid finds its own Transform before
  // root's, even while inactive.
  EXPECT_EQ(kid->GetComponentInParent<Transform>(), kid->transform());
}

TEST_F(ObjectsTest, WorldPoseFollowsTheParent) {
  GameObject* p = Make("p");
  p->transform()->SetPosition({1, 0, 0});
  p->transform()->SetLocalScale({2, 2, 2});
  p->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
  GameObject* c = Make("c", p->transform());
  c->transform()->SetLocalPosition({1, 0, 0});
  // Scale, then rotation, then translation: (1,0,0) doubles to (2,0,0), turns 90 degrees about z
  // to (0,2,0), and moves by the parent's (1,0,0) to (1,2,0).
  Vector3 w = c->transform()->position();
  EXPECT_NEAR(w.x, 1.0f, 1e-5f);
  EXPECT_NEAR(w.y, 2.0f, 1e-5f);
  // True keeps the world pose: without a parent, the local values have to take over the y of 2 and
  // the scale of 2.
  c->transform()->SetParent(nullptr, true);
  EXPECT_NEAR(c->transform()->position().y, 2.0f, 1e-5f);
  EXPECT_NEAR(c->transform()->lossyScale().x, 2.0f, 1e-5f);
}

struct Listener {
  void OnHit(int v) { total += v; }
  // The factor 100 shows in the total which handler ran: a raise with 2 gives 2 from OnHit, 200
  // from Other and 202 from both.
  void Other(int v) { total += 100 * v; }
  int total = 0;
};

class Subscriber : public ComponentOf<Subscriber> {
 public:
  void OnHit(int v) { total += v; }
  int total = 0;
};

TEST_F(ObjectsTest, EventsSubscribeByIdentityAndSkipDestroyedObjects) {
  Event<int> e;
  Listener a, b;
  EXPECT_FALSE(e.HasSubscribers());
  e.Subscribe(&a, &Listener::OnHit);
  e.Subscribe(&a, &Listener::Other);
  e.Subscribe(&b, &Listener::OnHit);
  e.Unsubscribe(&a, &Listener::OnHit);  // only that pair goes
  e(2);
  EXPECT_EQ(a.total, 200);
  EXPECT_EQ(b.total, 2);
  EXPECT_TRUE(e.IsSubscribed(&b, &Listener::OnHit));
  EXPECT_FALSE(e.IsSubscribed(&a, &Listener::OnHit));

  auto* s = Make("s")->AddComponent<Subscriber>();
  Event<int> f;
  f.Subscribe(s, &Subscriber::OnHit);
  EXPECT_TRUE(f.HasSubscribers());
  // Takes effect within the call, so the very next line can see the subscription gone; no explicit
  // Unsubscribe is made.
  DestroyImmediate(s->gameObject());
  EXPECT_FALSE(f.HasSubscribers());
  f(1);  // must not touch the destroyed component
}

TEST_F(ObjectsTest, UnsubscribingDuringARaiseIsSafeAndNewHandlersWaitForTheNextRaise) {
  Action e;
  int calls = 0;
  Listener owner;
  // The handler removes itself and adds another under a different key while the raise is still
  // going. The first raise gives 1, not 11, as the newcomer waits; the second runs only the
  // newcomer, 1 + 10 = 11.
  e.Subscribe(&owner, std::function<void()>([&] {
                ++calls;
                e.Unsubscribe(&owner);
                e.Subscribe(&calls, [&] { calls += 10; });
              }));
  e();
  EXPECT_EQ(calls, 1);
  e();
  EXPECT_EQ(calls, 11);
}

}  // namespace
