#pragma once

#include <string>

namespace vorandel {

class Scene;

// How long a notice stays up, in seconds of scene time.
inline constexpr double kNoticeSeconds = 2.5;

// A brief notice near the bottom of the screen, as a phone's toast: the root object "Notice"
// (made once, then reused) with its text in "Notice/Text". A new notice replaces the one on
// screen and starts the time again. The text also goes to the log as "notice: TEXT".
void ShowNotice(Scene& scene, const std::string& text);

// A rounded panel w x h as an SVG document, for the notice and the ad cards.
std::string RoundedPanelSvg(int w, int h, const std::string& fill, const std::string& stroke, double radius,
                            double fillOpacity = 1);

}  // namespace vorandel
