/*
 * Maps a transfer's end to one request result; the first matching case wins: size limit, missing
 * answer, then status.
 */
#include "platform/net/transfer_list.h"

namespace platform {

void FinishRequest(HttpRequest& r, const TransferEnd& end) {
  r.responseCode = end.status;
  // Tested before the status, since an oversized body may come with a 200 and would otherwise pass
  // as Success.
  if (end.tooLarge) {
    r.result = HttpResult::DataProcessingError;
    r.error = "response larger than " + std::to_string(r.limits.maxBodyBytes) + " bytes";
    r.text.clear();
  } else if (!end.answered) {
    r.result = HttpResult::ConnectionError;
    r.error = end.why.empty() ? "no answer from " + r.url : end.why;
    r.text.clear();
  } else if (end.status >= 400) {
    r.result = HttpResult::ProtocolError;
    r.error = "HTTP " + std::to_string(end.status);
  } else {
    // An answered status below 400 lands here, so 304 counts as success like 200.
    r.result = HttpResult::Success;
  }
}

}  // namespace platform
