#pragma once
// Gallery.RemotePanel: fetches a text file and a picture from the program's remote folder
// through the web client and shows them — the text in `message`, the picture in `picture` —
// with a status line. The addresses are LaunchSettings::ServerFile(textFile / pictureFile): by
// default the folder that ships with the program (a file: address), or the server given with
// --server. When either fetch fails the status shows `errorText` (with the failure's kind) and
// whatever did arrive stays shown; nothing else happens (no retry, no crash).
//
// Remote content is untrusted: the text is cut to maxTextBytes (on a character boundary) and
// shown as plain text; the picture must decode as PNG or JPEG within maxPictureSide pixels a
// side; bodies are capped by the web client's size limit.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/core/object.h"

namespace engine {
class RawImage;
class Text;
class Texture;
class WebRequest;
}  // namespace engine

namespace bramblet::gallery {

enum class RemoteState { Idle, Fetching, Shown, Failed };

class RemotePanel : public engine::Component {
 public:
  std::string textFile = "gallery/hello.txt";     // relative to the server address
  std::string pictureFile = "gallery/picture.png";
  engine::Handle<engine::Text> message;
  engine::Handle<engine::RawImage> picture;
  engine::Handle<engine::Text> status;
  std::string fetchingText = "Fetching\xe2\x80\xa6";
  std::string errorText = "Sorry, the remote files could not be fetched.";
  int maxTextBytes = 600;
  int maxPictureSide = 2048;
  float timeoutSeconds = 10;  // for the whole of each transfer

  // Starts fetching both files again (abandoning a fetch under way).
  void Fetch();

  RemoteState state() const { return state_; }
  // The web client's error of the first fetch that failed ("" when none did).
  const std::string& failure() const { return failure_; }
  // The picture shown (null until one arrived).
  const std::shared_ptr<engine::Texture>& texture() const { return texture_; }

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine FetchRoutine();
  void AbortRequests();
  void ShowText(const std::string& body);
  bool ShowPicture(std::string& why);
  void SetStatus(const std::string& text, engine::Color color);

  RemoteState state_ = RemoteState::Idle;
  std::string failure_;
  std::shared_ptr<engine::WebRequest> textRequest_, pictureRequest_;
  std::shared_ptr<engine::Texture> texture_;
  engine::Coroutine running_;
  engine::Vector2 pictureBox_;  // the picture rectangle's authored size, fitted to the aspect
};

}  // namespace bramblet::gallery
