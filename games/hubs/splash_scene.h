#pragma once
// SplashScene: the splash screen's controller. When it starts it records the first-run date and
// the launch count, asks the host for the distribution channel and hands it to the ad
// switchboard (whose download runs beside the splash and never delays it), then fills the
// progress bar "ProgressBar" by 0.05 every 0.05 s and loads "MainScene" once the bar is full:
// twenty steps, one second.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Image;
}

namespace bramblet {

class SplashScene : public engine::Component {
 public:
  int appStartedNumber = 0;            // the launch count of this start
  engine::Handle<engine::Image> progressBar;  // the image of "ProgressBar", a horizontal fill
  float myProgress = 0;                // 0..1 (just above 1 after the twentieth step)
  std::string sceneToLoad;             // "MainScene", set at start

  // One record per run (engine/core/run_state.h).
  struct State {
    std::string ChannelString;  // the channel the host reported at this start; empty until asked
  };
  static State& state();

  // The host's GetPackChannel (empty when the host does not answer).
  std::string GetChannel();
  // Starts the ad switch download again for `channel`.
  void SetShowAD(std::string channel);
  // Loads sceneToLoad at once, without the bar.
  void LoadSceneSetFakeLoading();
  // The bar routine: logs "offerwallInitialized", then steps the bar until it is full and
  // loads sceneToLoad in place of the splash.
  engine::Routine LoadScene();

  void Start() override;

 private:
  // The pictures of sceneToLoad, rasterised a few at a time while the bar fills (they stay in
  // the asset cache), so that the hub's first frame does not wait for them.
  void ReadPicturesToPrepare();
  void PrepareSomePictures(std::size_t count);
  std::vector<std::string> picturesToPrepare_;
  std::size_t picturesPrepared_ = 0;
};

}  // namespace bramblet
