#pragma once

#include <string>

namespace vorandel {

class Scene;

// How long a notice stays up, in seconds of scene time.
inline constexpr double kNoticeSeconds = 2.5;

// A brief notice at the top of the screen, as a phone's toast: the root object "Notice"
// (made once, then reused) with its text in "Notice/Text". A new notice replaces the one on
// screen and starts the time again. The text also goes to the log as "notice: TEXT".
void ShowNotice(Scene& scene, const std::string& text);

}  // namespace vorandel
