/*
 * Lights marks by signed index comparison, so a negative level lights none.
 */
#include "skills/QtyBar.h"

void QtyBar::SetQty(int qty) {
  Qty = qty;
  for (size_t i = 0; i < img.size(); ++i)
    if (platform::Image* mark = img[i].get()) mark->SetEnabled(static_cast<int>(i) < qty);
}
