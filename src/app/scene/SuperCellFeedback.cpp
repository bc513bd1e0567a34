/*
 * Kicks the camera and flashes when a super cell goes off, and trims laser beams to the playing
 * field. The cell's collision event marks it as set off: a laser gives its feedback at once, a
 * bomb only when this component is destroyed. Beams are fitted at Start and again each LateUpdate
 * once fired.
 */
#include "app/scene/SuperCellFeedback.h"

#include <algorithm>

#include "app/scene/BoardEffects.h"

namespace volleyra_app {

using platform::Vector3;

void SuperCellFeedback::Start() {
  if (SuperCell* c = cell.get()) {
    c->OnCollision.Subscribe(this, &SuperCellFeedback::OnSetOff);
    subscribed_ = true;
  }
  ClipBeams();
}

void SuperCellFeedback::OnDestroy() {
  SuperCell* c = cell.get();
  if (c && subscribed_) c->OnCollision.Unsubscribe(this, &SuperCellFeedback::OnSetOff);
  // A bomb bursts as it goes; one cleared away with the board never went off.
  if (c && setOff_ && c->Type == SuperCellType::BOMB) {
    if (BoardEffects* fx = BoardEffects::instance.get()) {
      fx->Kick(1.0f);
      fx->Flash(transform()->position(), flashColor, 2.2f);
    }
  }
}

void SuperCellFeedback::OnSetOff(SuperCell*) {
  // The event may come again for later hits; only the first one kicks and flashes.
  if (setOff_) return;
  setOff_ = true;
  SuperCell* c = cell.get();
  if (!c || c->Type == SuperCellType::BOMB) return;
  if (BoardEffects* fx = BoardEffects::instance.get()) {
    fx->Kick(0.7f);
    fx->Flash(transform()->position(), flashColor, 1.4f);
  }
}

void SuperCellFeedback::LateUpdate() {
  if (setOff_) ClipBeams();  // the board may have moved the cell since it fired
}

void SuperCellFeedback::ClipBeams() {
  BoardEffects* fx = BoardEffects::instance.get();
  SuperCell* c = cell.get();
  if (!fx || !c || c->Type == SuperCellType::BOMB || beamLength <= 0) return;
  const platform::Rect field = fx->field();
  // A field without width has not been set yet, so the beams keep their template size.
  if (field.width <= 0) return;
  const bool horizontal = c->Type == SuperCellType::HLAZER;
  const Vector3 centre = transform()->position();
  const float scale = std::max(1e-4f, transform()->lossyScale().x);
  const float from = horizontal ? centre.x : centre.y;
  const float lo = horizontal ? field.x : field.y, hi = horizontal ? field.x + field.width : field.y + field.height;
  for (int side : {-1, 1}) {
    platform::Transform* beam = (side < 0 ? beamLeft : beamRight).get();
    if (!beam) continue;
    const float room = side < 0 ? from - lo : hi - from;
    // Room is in world units and the beam in local ones. With walls at -3 and 3, centre 1 and
    // scale 0.5, the left beam gets 4 / 0.5 = 8 and the right 2 / 0.5 = 4, if beamLength allows. A
    // centre beyond a wall gives 0 on that side, not a negative length.
    const float length = std::clamp(room / scale, 0.0f, beamLength);
    Vector3 p = beam->localPosition(), s = beam->localScale();
    if (horizontal) {
      // The beam is placed by its middle, so half its length keeps the inner end on the cell's
      // centre: a left beam of 8 sits at -4.
      p.x = side * length * 0.5f;
      s.x = length;
    } else {
      p.y = side * length * 0.5f;
      s.y = length;
    }
    beam->SetLocalPosition(p);
    beam->SetLocalScale(s);
  }
}

}  // namespace volleyra_app
