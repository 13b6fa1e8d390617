/*
 * Draws ads out of ordinary scene objects and runs them on scene time. Everything hangs under one
 * "Ads" object, whose AdHost component owns the timers. The two full-screen cards are built once,
 * kept hidden and given new text and handlers at each showing, while a banner strip is built anew
 * each time and destroyed when replaced or removed. Attach has to come first: without a scene the
 * show methods return at once and their callbacks never run. Object names double as lookup keys,
 * so a rename must be made at every lookup too.
 */
#include "services/local_ad_screen.h"

#include <memory>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/notice.h"
#include "platform/scene.h"
#include "platform/settings_store.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "platform/ui_building.h"

namespace vorandel {

namespace {

// Two names, so that cancelling a video's countdown leaves the calls waiting under "AdLater"
// alone.
constexpr const char* kLaterTimer = "AdLater";
constexpr const char* kVideoTimer = "AdVideo";
constexpr int kBannerOrder = 900;
// Higher than the banners' order, so that a full-screen card sorts above the strips.
constexpr int kFullScreenOrder = 1000;
constexpr float kAdaptiveHeight = 56;

constexpr float kCardButtonFont = 26;

// Owns the local ads' timers; it lives on "Ads", so that removing the cards also ends them.
class AdHost : public Component {};

// A pill-shaped button of a card.
Button& AddCardButton(GameObject& parent, std::string name, Vector3 position, Vector2 size,
                      const std::string& label, const char* fill, const char* stroke) {
  // Half the height as corner radius makes the ends round: a button 64 high gets 32.
  return AddButton(parent, std::move(name), {0.5f, 0.5f}, position, size, label, kCardButtonFont,
                   fill, stroke, size.y / 2);
}

// Builds the card hidden. Close hangs on the card itself and not on the panel, because Open and
// TakeBackKey look for it directly under the card. Its click handler and the Body text are set by
// ShowInterstitialCard at each showing.
GameObject& BuildInterstitial(GameObject& ads) {
  const Color ink = Swatch(palette::kInk);
  GameObject& card = ads.AddChild("Interstitial");
  card.AddComponent<Canvas>().sortingOrder = kFullScreenOrder;
  AddBackdrop(card, "Backdrop", Color::Rgb(0x14110e, 0.86f));
  GameObject& panel = AddUi(card, "Card", {0.5f, 0.5f}, {0, 60, 0}, {400, 500});
  AddPanel(panel, 400, 500, palette::kCream, palette::kInk, 24);
  // Wide enough for "Anuncio" at its full size.
  GameObject& badge = AddRect(panel, "Badge", {0, 1}, {0, 1}, {0, 1}, {22, -22, 0}, {92, 28});
  AddPanel(badge, 92, 28, palette::kGold, palette::kGoldDark, 8);
  AddLabel(AddUi(badge, "Text", {0.5f, 0.5f}, {}, {84, 28}), "Ad", 16, ink, true).shrinkToFit =
      true;
  AddLabel(AddUi(panel, "Title", {0.5f, 0.5f}, {0, 150, 0}, {360, 50}), "Advertisement", 34, ink,
           true);
  GameObject& art = AddUi(panel, "Art", {0.5f, 0.5f}, {0, -10, 0}, {340, 220});
  AddPanel(art, 340, 220, "#dfe9f5", palette::kBlue, 18);
  AddLabel(AddUi(art, "Name", {0.5f, 0.5f}, {0, 24, 0}, {300, 50}), "Vorandel", 40,
           Swatch(palette::kBlueDark), true);
  // One line in every language, shrunk a little where it is long.
  Text& line = AddLabel(AddUi(art, "Line", {0.5f, 0.5f}, {0, -30, 0}, {320, 34}),
                        "Race your four tokens home", 20, Swatch(palette::kBlueDark), false);
  line.shrinkToFit = true;
  line.minFontSize = 16;
  // What closing the card leads to, filled in as it opens.
  AddLabel(AddUi(panel, "Body", {0.5f, 0.5f}, {0, -180, 0}, {340, 60}), "", 20, ink, false);
  AddCardButton(card, "Close", {0, -240, 0}, {220, 64}, "Close", palette::kGreen,
                palette::kGreenDark);
  card.SetActive(false);
  return card;
}

// Builds the card hidden, with Countdown and Skip directly under it, where ShowVideoCard and the
// back key look them up. The countdown text, whether Skip is visible and what it does are set at
// each showing.
GameObject& BuildVideo(GameObject& ads) {
  GameObject& card = ads.AddChild("Video");
  card.AddComponent<Canvas>().sortingOrder = kFullScreenOrder;
  AddBackdrop(card, "Backdrop", Color::Rgb(0x0b0d12, 0.94f));
  GameObject& panel = AddUi(card, "Card", {0.5f, 0.5f}, {0, 30, 0}, {400, 300});
  AddPanel(panel, 400, 300, "#1f2633", "#5b6b85", 24);
  AddLabel(AddUi(panel, "Title", {0.5f, 0.5f}, {0, 104, 0}, {360, 40}), "Advertisement", 22,
           Color::Rgb(0xaab4c4), true);
  GameObject& play = AddUi(panel, "Play", {0.5f, 0.5f}, {0, 20, 0}, {84, 84});
  auto& icon = play.AddComponent<Image>();
  icon.SetSprite(
      {Picture::FromSvg("ad_play",
                        "<svg xmlns='http://www.w3.org/2000/svg' width='84' height='84' "
                        "viewBox='0 0 84 84'><circle cx='42' cy='42' r='39' fill='#2f6fd0' "
                        "stroke='#a9c4f0' stroke-width='3'/><path d='M34 26 L60 42 L34 58 Z' "
                        "fill='#ffffff'/></svg>"),
       {}});
  // Only a picture, so it stays out of the hit tests.
  icon.raycastTarget = false;
  Text& countdown = AddLabel(AddUi(card, "Countdown", {0.5f, 0.5f}, {0, -60, 0}, {360, 50}), "", 30,
                             Swatch(palette::kWhite), true);
  countdown.shrinkToFit = true;  // "El vídeo termina en 3" on one line
  countdown.minFontSize = 22;
  // Above the card, clear of every button of the menu that a video is started from.
  AddCardButton(card, "Skip", {0, 230, 0}, {180, 60}, "Skip", palette::kBlue, palette::kBlueDark);
  card.SetActive(false);
  return card;
}

std::string Countdown(int seconds) { return "Video ends in " + std::to_string(seconds); }

}  // namespace

// A missing setting counts as 1. An odd value serves ads too and is logged when it differs from
// the last odd one: 5 is logged once however often it is read, and a 7 after it is logged again.
// Without that memory each read would add a line to the log.
AdServing LocalAdScreen::Serving() {
  const int value = settings_.GetInt("ads", 1);
  if (value == 0) return AdServing::Off;
  if (value == 2) return AdServing::Fail;
  if (value != 1 && value != loggedBadSetting_) {
    loggedBadSetting_ = value;
    log_.Error("ads: the setting \"ads\" is " + std::to_string(value) +
               "; it takes 1 (serve), 0 (off) or 2 (every load fails); serving ads");
  }
  return AdServing::Serve;
}

// Gives null only when there is no scene. The match asks for an AdHost as well as the name, so
// another object called "Ads" is not taken over, and callers may use the AdHost without a null
// check.
GameObject* LocalAdScreen::AdsRoot() {
  if (!scene_) return nullptr;
  for (const auto& child : scene_->Root().Children())
    if (child->Name() == "Ads" && child->GetComponent<AdHost>()) return child.get();
  GameObject& ads = scene_->Root().AddChild("Ads");
  ads.AddComponent<AdHost>();
  return &ads;
}

// Without a scene there is no scheduler, so the call is logged and dropped; it is not kept for a
// later Attach.
void LocalAdScreen::Later(std::function<void()> call, double seconds) {
  GameObject* ads = AdsRoot();
  if (!ads) {
    log_.Error("ads: no scene to run the ad service in; the call is dropped");
    return;
  }
  scene_->GetScheduler().Invoke(*ads->GetComponent<AdHost>(), kLaterTimer, seconds,
                                std::move(call));
}

// Needs an attached scene, since the result of AdsRoot is used unchecked. Any name but
// "Interstitial" builds the video card. The string_view makes the comparison one of text, not of
// pointers.
GameObject& LocalAdScreen::FullScreenCard(const char* name) {
  GameObject& ads = *AdsRoot();
  if (GameObject* card = ads.FindQuiet(name)) return *card;
  return std::string_view(name) == "Interstitial" ? BuildInterstitial(ads) : BuildVideo(ads);
}

// Searches by path and not through AdsRoot, so that asking never creates the "Ads" object. The
// cards stay in the scene when closed, so being active, not existing, is what counts.
bool LocalAdScreen::FullScreenShown() const {
  if (!scene_) return false;
  for (const char* path : {"Ads/Interstitial", "Ads/Video"})
    if (GameObject* card = scene_->Root().FindQuiet(path); card && card->ActiveSelf()) return true;
  return false;
}

void LocalAdScreen::Attach(Scene& scene) {
  scene_ = &scene;
  // The interceptor holds `this`, so Detach has to run before this screen is destroyed.
  scene.GetInput().backInterceptor = [this] { return TakeBackKey(); };
}

void LocalAdScreen::Detach() {
  if (!scene_) return;
  // Cleared while the scene pointer is still there to reach the input.
  scene_->GetInput().backInterceptor = nullptr;
  scene_ = nullptr;
}

// Clicks the card's own button, so the key takes the same route as a tap and the card's callback
// runs as usual. True tells the input that the key is used up.
bool LocalAdScreen::TakeBackKey() {
  if (!scene_) return false;
  auto shown = [&](const char* path) {
    GameObject* o = scene_->Root().FindQuiet(path);
    // A button under a hidden card may still be active itself, so its parents have to count as
    // well.
    return o && o->ActiveInHierarchy() ? o : nullptr;
  };
  if (GameObject* close = shown("Ads/Interstitial/Close")) {
    close->GetComponent<Button>()->Click();
    return true;
  }
  if (shown("Ads/Video")) {
    // Skip is inactive on an unskippable video, so nothing is clicked, yet the key is still used
    // up.
    if (GameObject* skip = shown("Ads/Video/Skip")) skip->GetComponent<Button>()->Click();
    return true;
  }
  return false;
}

// Sets the guard time before the card becomes active, so the buttons are never live without it. A
// card opened at scene time 12 takes taps from 12.5. Each card has just one of the two names, and
// the other lookup finds nothing.
void LocalAdScreen::Open(GameObject& card) {
  const double from = scene_->Time() + kTapGuardSeconds;
  for (const char* name : {"Close", "Skip"})
    if (GameObject* button = card.FindQuiet(name))
      button->GetComponent<Button>()->acceptTapsFrom = from;
  card.SetActive(true);
}

void LocalAdScreen::ShowInterstitialCard(std::function<void()> onClose) {
  if (!scene_) return;
  GameObject* card = &FullScreenCard("Interstitial");
  // Set at every showing, even to nothing, because the card is reused and would keep its last
  // text.
  card->Require("Card/Body").GetComponent<Text>()->SetText(afterClose ? afterClose() : "");
  card->Require("Close").GetComponent<Button>()->SetOnClick([card, onClose = std::move(onClose)] {
    // A second click on a card already closed must not call `onClose` again.
    if (!card->ActiveSelf()) return;
    // Hidden first, so that FullScreenShown no longer counts this card when `onClose` runs.
    card->SetActive(false);
    if (onClose) onClose();
  });
  Open(*card);
}

// Sets up the countdown, the end timer and the Skip button, with both ways out going through
// `finish`. `onEnd` must hold a function: an empty one is how `finish` recognises a video that has
// already reported, and it would then leave the card up.
void LocalAdScreen::ShowVideoCard(bool skippable, std::function<void(bool skipped)> onEnd) {
  if (!scene_) return;
  GameObject* card = &FullScreenCard("Video");
  auto* host = AdsRoot()->GetComponent<AdHost>();
  Scheduler& scheduler = scene_->GetScheduler();
  // Clears timers left from an earlier video, which would otherwise write into this countdown or
  // end it early.
  scheduler.CancelInvoke(*host, kVideoTimer);
  Text* countdown = card->Require("Countdown").GetComponent<Text>();
  countdown->SetText(Countdown(static_cast<int>(kVideoSeconds)));

  // Whichever comes first, the end or Skip, reports; the other finds nothing left to do.
  auto pending = std::make_shared<std::function<void(bool)>>(std::move(onEnd));
  // The copies of `finish` share one `pending`, so a report taken by one is gone for the other.
  // The scheduler belongs to the scene, so the reference stays good after this method returns.
  auto finish = [card, host, &scheduler, pending](bool skipped) {
    if (!*pending) return;
    // Taken out and emptied before the call, so that a second `finish` from inside the report does
    // nothing.
    auto report = std::move(*pending);
    *pending = nullptr;
    // Cancelled and hidden before reporting: if the report started another video, doing this
    // afterwards would stop that one's timers and hide its card.
    scheduler.CancelInvoke(*host, kVideoTimer);
    card->SetActive(false);
    report(skipped);
  };
  // With 3 seconds the text starts at 3, turns to 2 after one second (3 - 2) and to 1 after two (3
  // - 1); the end timer below fires at 3.
  for (int left = static_cast<int>(kVideoSeconds) - 1; left > 0; --left)
    scheduler.Invoke(*host, kVideoTimer, kVideoSeconds - left,
                     [countdown, left] { countdown->SetText(Countdown(left)); });
  scheduler.Invoke(*host, kVideoTimer, kVideoSeconds, [finish] { finish(false); });
  GameObject& skip = card->Require("Skip");
  // Set both ways, because the card keeps the state of the video before.
  skip.SetActive(skippable);
  skip.GetComponent<Button>()->SetOnClick([finish] { finish(true); });
  Open(*card);
}

// The one source of strip names, used both to build a strip and to find it again. The last return
// covers a value outside the enum.
const char* LocalAdScreen::BannerName(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return "Banner_Top";
    case AdPosition::TopLeft:
      return "Banner_Top_Left";
    case AdPosition::BottomLeft:
      return "Banner_Bottom_Left";
  }
  return "Banner_Top";
}

void LocalAdScreen::ShowBanner(int adId, AdSize size, AdPosition position) {
  GameObject* ads = AdsRoot();
  if (!ads) return;
  const char* name = BannerName(position);
  // The latest banner at a position covers the one before.
  if (GameObject* old = ads->FindQuiet(name)) scene_->Destroy(*old);
  // Overwriting the entry makes the replaced ad forget its place. If ad 7 takes the top from ad 3,
  // a later RemoveBanner(3) finds no entry and leaves the strip of ad 7 standing.
  bannerAt_[position] = adId;

  GameObject& strip = ads->AddChild(name);
  strip.AddComponent<Canvas>().sortingOrder = kBannerOrder;
  const bool top = position != AdPosition::BottomLeft;
  // Anchor and pivot share this point, which pins the card to its edge or corner: (0.5, 1) for
  // Top, (0, 1) for TopLeft, (0, 0) for BottomLeft.
  const float ax = position == AdPosition::Top ? 0.5f : 0, ay = top ? 1.f : 0;
  const bool fullWidth = size.adaptive && size.width == AdSize::kFullWidth;
  const float height = size.adaptive ? kAdaptiveHeight : static_cast<float>(size.height);
  // A full-width card spans its anchors from 0 to 1, so its own width adds nothing and stays 0.
  const float width = fullWidth ? 0 : static_cast<float>(size.width);
  GameObject& card =
      fullWidth ? AddRect(strip, "Card", {0, ay}, {1, ay}, {0.5f, ay}, {}, {0, height})
                : AddRect(strip, "Card", {ax, ay}, {ax, ay}, {ax, ay}, {}, {width, height});
  // A full-width strip is drawn for the canvas width; on wider screens it stretches a little.
  const int w = fullWidth ? static_cast<int>(Canvas::kReferenceWidth) : size.width;
  const int h = static_cast<int>(height);
  // Chooses between two layouts. An adaptive strip, 56 high, gets one line of text with the badge
  // centred at the left; a card 250 high gets two lines, with the badge in its top corner.
  const bool tall = h >= 120;
  AddPanel(card, w, h, "#fff8e1", "#c9a227", tall ? 20 : 10);
  GameObject& badge =
      tall ? AddRect(card, "Badge", {0, 1}, {0, 1}, {0, 1}, {12, -12, 0}, {40, 24})
           : AddRect(card, "Badge", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {12, 0, 0}, {40, 24});
  AddPanel(badge, 40, 24, palette::kGold, palette::kGoldDark, 7);
  AddLabel(AddUi(badge, "Text", {0.5f, 0.5f}, {}, {40, 24}), "Ad", 14, Swatch(palette::kInk), true);
  // Stretched over the card but 70 narrower, so that a card 300 wide leaves 230 for the text.
  GameObject& label = AddRect(card, "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-70, 0});
  AddLabel(label, tall ? "Advertisement\nVorandel" : "Advertisement", tall ? 26 : 20,
           Swatch(palette::kInk), true);
  log_.Write("ads: banner shown at " + ToString(position));
}

// Checks every position, since the map is keyed by position and not by ad. Without a scene the
// entries are still erased. An unknown id changes no entry.
void LocalAdScreen::RemoveBanner(int adId) {
  GameObject* ads = AdsRoot();
  for (auto it = bannerAt_.begin(); it != bannerAt_.end();) {
    if (it->second != adId) {
      ++it;
      continue;
    }
    if (ads)
      if (GameObject* strip = ads->FindQuiet(BannerName(it->first))) scene_->Destroy(*strip);
    // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
    it = bannerAt_.erase(it);
  }
}

}  // namespace vorandel
