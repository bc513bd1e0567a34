/*
 * Play takes a copy from the free list kept under the template's id, or instantiates one and notes
 * its template in sourceOf_; Return uses that note to find the list again. The note is not erased,
 * so one copy can make the round many times.
 */
#include "story/EffectPool.h"

platform::GameObject* EffectPool::Play(const platform::GameObject& effect, platform::Vector3 position,
                                       platform::Quaternion rotation) {
  EffectPool& pool = platform::Engine::Current().Service<EffectPool>();
  std::vector<platform::Ref<platform::GameObject>>& free = pool.free_[Key(effect.id())];
  while (!free.empty()) {
    platform::GameObject* copy = free.back().get();
    free.pop_back();
    if (!copy) continue;  // destroyed while kept (the fight was left)
    copy->transform()->SetPosition(position);
    copy->transform()->SetRotation(rotation);
    // The borrower may have rescaled the copy, as ElementBullet does, so the template's scale is
    // put back along with the new place.
    copy->transform()->SetLocalScale(effect.transform()->localScale());
    copy->SetActive(true);  // its particle systems play from the start again
    return copy;
  }
  platform::GameObject* copy = platform::Instantiate(effect, position, rotation);
  if (copy) pool.sourceOf_[Key(copy->id())] = Key(effect.id());
  return copy;
}

bool EffectPool::Return(platform::GameObject& copy) {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  EffectPool* pool = engine ? engine->FindService<EffectPool>() : nullptr;
  if (!pool) return false;
  auto it = pool->sourceOf_.find(Key(copy.id()));
  if (it == pool->sourceOf_.end()) return false;
  copy.SetActive(false);
  pool->free_[it->second].emplace_back(&copy);
  return true;
}
