/*
 * Runs two downloads side by side in one coroutine and shows their results together once both have
 * ended. Fetch cancels the previous round and starts FetchRoutine, which hands the bodies to
 * ShowText and ShowPicture and then sets the state and the status line. The request pointers
 * double as a signal: AbortRequests clears them, and a waiting routine that finds one null gives
 * up.
 */
#include "showcase/remote_panel.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/host/launch_settings.h"
#include "engine/image/image.h"
#include "engine/log/log.h"
#include "engine/net/web_request.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

namespace bramblet::gallery {
namespace {

constexpr engine::Color kInk{0.231f, 0.165f, 0.290f, 1};    // outline colour, for body text
constexpr engine::Color kQuiet{0.478f, 0.416f, 0.541f, 1};  // its light tint, for the status
constexpr engine::Color kError{0.878f, 0.294f, 0.333f, 1};  // coral shade

// The longest prefix of `s` of at most `limit` bytes that does not split a UTF-8 character.
std::string CutUtf8(const std::string& s, std::size_t limit) {
  if (s.size() <= limit) return s;
  // s[end] is the first byte to be dropped. While it is a continuation byte its character began
  // earlier, so the cut moves back: a two-byte character with limit 1 is dropped whole. The mark
  // added afterwards puts three bytes on top of `limit`.
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  return s.substr(0, end) + "\xe2\x80\xa6";
}

}  // namespace

void RemotePanel::Start() {
  if (engine::RawImage* raw = picture.Get()) {
    // Remembered before ShowPicture overwrites sizeDelta, so each later picture is fitted to the
    // authored box and not to the previous picture's size.
    if (engine::RectTransform* rt = raw->gameObject()->rectTransform()) pictureBox_ = rt->sizeDelta;
    raw->SetEnabled(false);  // nothing to show until a picture arrives
  }
  Fetch();
}

void RemotePanel::OnDestroy() { AbortRequests(); }

void RemotePanel::AbortRequests() {
  if (textRequest_) textRequest_->Abort();
  if (pictureRequest_) pictureRequest_->Abort();
  textRequest_.reset();
  pictureRequest_.reset();
}

void RemotePanel::Fetch() {
  // The old routine has to stop first: it waits on the same members and would otherwise take the
  // new requests for its own.
  if (running_) StopCoroutine(running_);
  AbortRequests();
  running_ = StartCoroutine(FetchRoutine());
}

engine::Routine RemotePanel::FetchRoutine() {
  state_ = RemoteState::Fetching;
  failure_.clear();
  SetStatus(fetchingText, kQuiet);
  engine::WebRequestOptions options;
  options.totalTimeoutSeconds = timeoutSeconds;
  // Connecting may use at most 5 seconds, or the whole allowance when that is shorter.
  options.connectTimeoutSeconds = std::min(timeoutSeconds, 5.0f);
  options.maxBodyBytes = std::size_t{64} << 10;  // a greeting, not a book
  textRequest_ = engine::WebRequest::Get(engine::LaunchSettings::ServerFile(textFile), options);
  // The same options serve the picture with a larger cap, 4 MiB in place of 64 KiB.
  options.maxBodyBytes = std::size_t{4} << 20;
  pictureRequest_ = engine::WebRequest::Get(engine::LaunchSettings::ServerFile(pictureFile), options);

  co_await engine::WaitUntil{[this] {
    return !textRequest_ || !pictureRequest_ || (textRequest_->IsDone() && pictureRequest_->IsDone());
  }};
  if (!textRequest_ || !pictureRequest_) co_return;  // abandoned

  // Each result is handled on its own, so a text is shown even when the picture failed. failure_
  // keeps the first error, with the text's ahead of the picture's.
  if (textRequest_->Error().empty()) ShowText(textRequest_->Text());
  else failure_ = textRequest_->Error();

  std::string why;
  if (pictureRequest_->Error().empty()) {
    if (!ShowPicture(why) && failure_.empty()) failure_ = why;
  } else if (failure_.empty()) {
    failure_ = pictureRequest_->Error();
  }
  textRequest_.reset();
  pictureRequest_.reset();
  // Cleared so that the next Fetch does not try to stop a routine that has run its course.
  running_ = {};

  if (failure_.empty()) {
    state_ = RemoteState::Shown;
    SetStatus("Fetched from " + engine::LaunchSettings::ServerFile(""), kQuiet);
  } else {
    state_ = RemoteState::Failed;
    engine::Log::Warning("Gallery.RemotePanel: ", failure_);
    // The first words of the client's error name the kind of failure ("could not connect").
    SetStatus(errorText + " (" + CutUtf8(failure_, 60) + ")", kError);
  }
}

void RemotePanel::ShowText(const std::string& body) {
  if (engine::Text* t = message.Get()) {
    t->color = kInk;
    // A negative limit is raised to 0; converted directly to size_t it would become huge and cut
    // nothing.
    t->SetText(CutUtf8(body, static_cast<std::size_t>(std::max(0, maxTextBytes))));
  }
}

// On failure fills `why` and leaves the earlier texture and picture in place. With no RawImage set
// it still succeeds and keeps the texture for texture().
bool RemotePanel::ShowPicture(std::string& why) {
  engine::Bitmap pixels;
  if (!pictureRequest_->Texture(pixels, &why)) return false;
  if (pixels.width > maxPictureSide || pixels.height > maxPictureSide) {
    why = "picture larger than " + std::to_string(maxPictureSide) + " pixels a side";
    return false;
  }
  // The pixels are moved out here, so the size is read from texture_ from now on.
  texture_ = std::make_shared<engine::Texture>(std::move(pixels));
  texture_->name = pictureFile;
  engine::RawImage* raw = picture.Get();
  if (!raw) return true;
  raw->texture = texture_;
  raw->SetEnabled(true);
  // Fit the picture's aspect inside the rectangle it was given.
  if (engine::RectTransform* rt = raw->gameObject()->rectTransform(); rt && pictureBox_.x > 0 && pictureBox_.y > 0) {
    float aspect = static_cast<float>(texture_->width()) / static_cast<float>(texture_->height());
    engine::Vector2 size = pictureBox_;
    // A box wider than the picture loses width, any other loses height: in a 400 x 200 box a
    // square picture gets 200 x 200 and a 4:1 picture gets 400 x 100.
    if (size.x / size.y > aspect) size.x = size.y * aspect;
    else size.y = size.x / aspect;
    rt->sizeDelta = size;
  }
  return true;
}

void RemotePanel::SetStatus(const std::string& text, engine::Color color) {
  if (engine::Text* t = status.Get()) {
    t->color = color;
    t->SetText(text);
  }
}

BRAMBLET_REGISTER(RemotePanel, "Gallery.RemotePanel", engine::Component) {
  t.Field("textFile", &RemotePanel::textFile);
  t.Field("pictureFile", &RemotePanel::pictureFile);
  t.Field("message", &RemotePanel::message);
  t.Field("picture", &RemotePanel::picture);
  t.Field("status", &RemotePanel::status);
  t.Field("fetchingText", &RemotePanel::fetchingText);
  t.Field("errorText", &RemotePanel::errorText);
  t.Field("maxTextBytes", &RemotePanel::maxTextBytes);
  t.Field("maxPictureSide", &RemotePanel::maxPictureSide);
  t.Field("timeoutSeconds", &RemotePanel::timeoutSeconds);
  t.Method("Fetch", &RemotePanel::Fetch);
}

}  // namespace bramblet::gallery
