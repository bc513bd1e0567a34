#include "board/SimpleTween.h"

#include <unordered_map>

#include "platform/core/recycling_pool.h"

namespace Corvane::Utils {

using platform::Vector3;

namespace {

// The move each object is making, so a new move can replace it and board steps can chain.
struct Flight {
  platform::Ref<platform::Component> runner;
  platform::Coroutine routine;
  uint64_t number = 0;
  Vector3 end;
};

uint64_t KeyOf(const platform::Transform* t) {
  platform::ObjectId id = t->id();
  return (static_cast<uint64_t>(id.slot) << 32) | id.generation;
}

// Entries come from the recycling pool, so the many moves of a board step take nothing from the
// heap once play has warmed up.
using FlightMap = std::unordered_map<uint64_t, Flight, std::hash<uint64_t>, std::equal_to<uint64_t>,
                                     platform::recycling::Allocator<std::pair<const uint64_t, Flight>>>;

FlightMap& Flights() {
  // Never destroyed: routines still in flight at exit drop their entries after statics are gone.
  static auto* flights = new FlightMap();
  return *flights;
}

void Forget(FlightMap::iterator it) { Flights().erase(it); }

void Remember(uint64_t key, Flight flight) { Flights()[key] = std::move(flight); }

// Forgets the move when its routine ends in any way: landed, replaced, or dropped because the
// object was switched off mid-move (a pickup hidden on the bottom line). A dropped move left behind
// would name a destination the object never reaches, and anything waiting for the board to come
// to rest would wait forever.
struct FlightEnd {
  uint64_t key, number;
  ~FlightEnd() {
    auto& flights = Flights();
    if (auto it = flights.find(key); it != flights.end() && it->second.number == number) Forget(it);
  }
};

uint64_t nextFlight = 1;

// Objects destroyed in flight leave their entry behind; clear those out now and then.
void Prune() {
  auto& flights = Flights();
  if (flights.size() < 512) return;
  for (auto it = flights.begin(); it != flights.end();) {
    auto next = std::next(it);
    if (!it->second.runner) Forget(it);
    it = next;
  }
}

}  // namespace

void SimpleTween::DOMove(platform::Transform* transform, Vector3 startPosition, Vector3 endposition, float time,
                         float delay) {
  if (!transform) return;
  // The routine needs a behaviour on the moved object; the transform serves when there is no other.
  platform::Component* runner = transform;
  for (const auto& c : transform->gameObject()->components()) {
    if (c.get() != transform && !c->isDestroyed()) {
      runner = c.get();
      break;
    }
  }
  Prune();
  uint64_t key = KeyOf(transform);
  auto& flights = Flights();
  if (auto it = flights.find(key); it != flights.end()) {
    // Stopping the old move may end its routine at once, and that forgets the entry itself.
    const Flight previous = it->second;
    Forget(it);
    if (platform::Component* owner = previous.runner.get()) owner->StopCoroutine(previous.routine);
  }
  uint64_t number = nextFlight++;
  platform::Coroutine routine = runner->StartCoroutine(doMove(transform, startPosition, endposition, time, delay, number));
  if (routine) Remember(key, Flight{runner, routine, number, endposition});
}

Vector3 SimpleTween::Destination(const platform::Transform* transform) {
  if (!transform) return {};
  auto& flights = Flights();
  auto it = flights.find(KeyOf(transform));
  if (it != flights.end() && it->second.runner) return it->second.end;
  return transform->position();
}

platform::Routine SimpleTween::doMove(platform::Ref<platform::Transform> transform, Vector3 startPosition,
                                      Vector3 endposition, float time, float delay, uint64_t flight) {
  const FlightEnd end{KeyOf(transform.get()), flight};
  co_await platform::WaitForSeconds(delay);
  if (!transform) co_return;
  transform->SetPosition(startPosition);
  float elapsed = 0.0f;
  while (elapsed < time) {
    elapsed += platform::Time::deltaTime();
    float f = platform::Mathf::Clamp01(elapsed / time);
    transform->SetPosition(startPosition + (endposition - startPosition) * f);
    co_await platform::NextFrame();
    if (!transform) co_return;
  }
  transform->SetPosition(endposition);
}

}  // namespace Corvane::Utils
