// The physics toys scene from the shipped content: the drag body under a finger or the mouse,
// the hinged chain knocked about, and the remote panel against the bundled folder, a loopback
// server, a dead address and untrusted answers.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/scene.h"
#include "engine/host/launch_settings.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "showcase/drag_body.h"
#include "showcase/drag_sticker.h"
#include "showcase/remote_panel.h"
#include "tests/showcase/gallery_test_util.h"
#include "tests/support/http_test_server.h"

namespace bramblet::gallery::test {
namespace {

using engine::LaunchSettings;
using engine::Vector2;

const std::filesystem::path kRemoteFolder = std::filesystem::path(BRAMBLET_SOURCE_DIR) / "content" / "remote";

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ToysScene : public ::testing::Test {
 protected:
  ToysScene() : world(RealContent()) {
    SkipDrawing();
    LaunchSettings::Current().promotionServer = "file://" + kRemoteFolder.generic_string() + "/";
  }
  ~ToysScene() override { LaunchSettings::Current().promotionServer.clear(); }

  void Load() {
    world.LoadScene("Toys");
    world.Advance(0.5);  // the block settles on the ground
  }
  RemotePanel* Panel() { return NeedComponent<RemotePanel>("Canvas/Panel"); }
  // Steps frames until the panel's fetch is over (the transfers run on the web client's
  // threads; the cap only stops a broken fetch from hanging the suite).
  bool WaitFetched() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Panel()->state() == RemoteState::Fetching && std::chrono::steady_clock::now() < giveUp) {
      world.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return Panel()->state() != RemoteState::Fetching;
  }
  std::string Status() { return NeedComponent<engine::Text>("Canvas/Panel/Status")->text; }
  std::string Message() { return NeedComponent<engine::Text>("Canvas/Panel/Message")->text; }
  engine::RawImage* Picture() { return NeedComponent<engine::RawImage>("Canvas/Panel/PictureBox/Picture"); }

  TestWorld world;
};

// ---- dragging ----------------------------------------------------------------------------

enum class Pointer { Finger, Mouse };
std::ostream& operator<<(std::ostream& o, Pointer p) { return o << (p == Pointer::Finger ? "finger" : "mouse"); }

class DragBodyUnder : public ToysScene, public ::testing::WithParamInterface<Pointer> {
 protected:
  void Down(Vector2 p) {
    if (GetParam() == Pointer::Finger) world.FingerDown(3, p);
    else world.MouseDown(p);
  }
  void Move(Vector2 p) {
    if (GetParam() == Pointer::Finger) world.FingerMove(3, p);
    else engine::Input::Push({engine::InputEvent::Kind::MouseMove, 0, world.FromTopLeft(p)});
  }
  void Up(Vector2 p) {
    if (GetParam() == Pointer::Finger) world.FingerUp(3);
    else world.MouseUp(p);
  }
};

TEST_P(DragBodyUnder, TheBlockFollowsThePointerAndFliesOnWhenReleased) {
  Load();
  engine::GameObject* block = Need("ToyBlock");
  auto* drag = block->GetComponent<DragBody>();
  auto* body = block->GetComponent<engine::Rigidbody2D>();
  ASSERT_TRUE(drag && body);
  const Vector2 start = block->transform()->position();

  // A press beside the block takes nothing.
  Down(ScreenOf(world, start + Vector2{1.5f, 0}));
  world.Step();
  EXPECT_FALSE(drag->isHeld());
  Up(ScreenOf(world, start + Vector2{1.5f, 0}));
  world.Step();

  Down(ScreenOf(world, start));
  world.Step();
  ASSERT_TRUE(drag->isHeld());
  EXPECT_EQ(drag->pointerId(), GetParam() == Pointer::Finger ? 3 : -1);

  // Lead it up and to the right, then hold still: it comes to rest under the pointer.
  const Vector2 goal = start + Vector2{1.6f, 2.4f};
  for (int i = 1; i <= 20; ++i) {
    Move(ScreenOf(world, Vector2::Lerp(start, goal, i / 20.0f)));
    world.Step();
  }
  world.Advance(0.6);
  EXPECT_LT(Vector2::Distance(drag->GrabPoint(), drag->target()), 0.05f);
  EXPECT_LT(Vector2::Distance(block->transform()->position(), goal), 0.1f) << "grabbed at its centre";
  EXPECT_LT(body->velocity().Length(), 0.3f);

  // A flick to the right and a release: the block flies on with the speed it had.
  Vector2 p = goal;
  for (int i = 0; i < 4; ++i) {
    p += Vector2{0.25f, 0.1f};
    Move(ScreenOf(world, p));
    world.Step();
  }
  Up(ScreenOf(world, p));
  world.Step();
  EXPECT_FALSE(drag->isHeld());
  const Vector2 thrown = body->velocity();
  EXPECT_GT(thrown.x, 5.0f);
  const float x = block->transform()->position().x;
  world.Advance(0.1);
  EXPECT_GT(block->transform()->position().x, x + 0.3f) << "still flying right";
  EXPECT_LT(body->velocity().y, thrown.y) << "and falling";
}

INSTANTIATE_TEST_SUITE_P(Pointers, DragBodyUnder, ::testing::Values(Pointer::Finger, Pointer::Mouse),
                         [](const auto& info) { return info.param == Pointer::Finger ? "Finger" : "Mouse"; });

TEST_F(ToysScene, ThePanelTakesPressesBeforeTheToys) {
  Load();
  engine::GameObject* block = Need("ToyBlock");
  auto* drag = block->GetComponent<DragBody>();
  // Park the block behind the panel, then press on the panel over it.
  engine::GameObject* panel = Need("Canvas/Panel");
  Vector2 c[4];
  panel->rectTransform()->GetWorldCorners(c);
  engine::Vector3 behind = engine::Camera::main()->ScreenToWorldPoint({(c[0].x + c[2].x) / 2, c[0].y + 40, 0});
  block->transform()->SetPosition({behind.x, behind.y, 0});
  world.FingerDown(0, ScreenOf(world, {behind.x, behind.y}));
  world.Step();
  EXPECT_FALSE(drag->isHeld());
  world.FingerUp(0);
  world.Step();
}

// The sun sticker is dragged through the camera's Physics2DRaycaster (the event system's drag),
// sorted between two world-space canvases, and plays its drop sound once where it lands.
TEST_F(ToysScene, TheStickerDragsThroughTheEventSystemBetweenTwoWorldCanvases) {
  Load();
  engine::GameObject* sun = Need("StickerSun");
  auto* sticker = sun->GetComponent<DragSticker>();
  ASSERT_NE(sticker, nullptr);
  engine::Vector3 start = sun->transform()->position();
  Vector2 from = ScreenOf(world, {start.x, start.y});
  world.FingerDown(0, from);
  world.Step();
  for (int i = 1; i <= 10; ++i) {
    world.FingerMove(0, from + Vector2{18.0f * i, 6.0f * i});
    world.Step();
  }
  EXPECT_TRUE(sticker->dragging());
  world.FingerUp(0);
  world.Step();
  engine::Vector3 end = sun->transform()->position();
  EXPECT_GT(end.x, start.x + 0.5f) << "followed the finger right";
  EXPECT_LT(end.y, start.y - 0.1f) << "and down (screen y grows downwards)";
  EXPECT_EQ(sticker->drops(), 1);
  EXPECT_NE(world.Find("one shot audio"), nullptr) << "the drop sound plays on a one-shot object";
  world.Advance(2.0);
  EXPECT_EQ(world.Find("one shot audio"), nullptr) << "which goes once the sound is over";
  // The sprite's order lies between the card's canvas and the ribbon's.
  int card = NeedComponent<engine::Canvas>("StickerCard")->sortingOrder;
  int ribbon = NeedComponent<engine::Canvas>("StickerRibbon")->sortingOrder;
  int own = sun->GetComponent<engine::SpriteRenderer>()->sortingOrder;
  EXPECT_LT(card, own);
  EXPECT_LT(own, ribbon);
}

// ---- the chain ----------------------------------------------------------------------------

TEST_F(ToysScene, TheChainStaysWithinItsHingeLimitsWhenKnocked) {
  Load();

  std::vector<engine::HingeJoint2D*> hinges;
  for (engine::Transform* link : Need("Chain")->transform()->children())
    hinges.push_back(link->gameObject()->GetComponent<engine::HingeJoint2D>());
  ASSERT_GE(hinges.size(), 8u);
  ASSERT_LE(hinges.size(), 10u);
  for (auto* h : hinges) {
    ASSERT_TRUE(h && h->isActive() && h->useLimits);
  }

  // Drag the block sideways through the middle of the chain and let go on the far side.
  engine::GameObject* block = Need("ToyBlock");
  const Vector2 start = block->transform()->position();
  const Vector2 chainMiddle = hinges[4]->transform()->position();
  world.FingerDown(0, ScreenOf(world, start));
  world.Step();
  ASSERT_TRUE(block->GetComponent<DragBody>()->isHeld());
  const Vector2 path[] = {{start.x, chainMiddle.y}, {chainMiddle.x + 2.0f, chainMiddle.y},
                          {chainMiddle.x - 2.5f, chainMiddle.y + 0.5f}};
  Vector2 from = start;
  for (const Vector2& to : path) {
    for (int i = 1; i <= 30; ++i) {
      world.FingerMove(0, ScreenOf(world, Vector2::Lerp(from, to, i / 30.0f)));
      world.Step();
    }
    from = to;
  }
  world.FingerUp(0);

  const float slack = 1.5f;  // degrees the solver may overshoot within a step
  float largest = 0;
  for (int frame = 0; frame < 5 * 60; ++frame) {
    world.Step();
    for (std::size_t i = 0; i < hinges.size(); ++i) {
      float a = hinges[i]->jointAngle();
      largest = std::max(largest, std::fabs(a));
      ASSERT_GE(a, hinges[i]->limits.min - slack) << "link " << i + 1 << " at frame " << frame;
      ASSERT_LE(a, hinges[i]->limits.max + slack) << "link " << i + 1 << " at frame " << frame;
      engine::Transform* link = hinges[i]->transform();
      Vector2 top = link->TransformPoint(hinges[i]->anchor);
      Vector2 above = hinges[i]->connectedBody->transform()->TransformPoint(hinges[i]->connectedAnchor);
      // And the links stay joined: each one's top hinge is where the one above it holds it. A
      // hard knock may pull a joint apart for a few frames; it must close again at once.
      float gap = Vector2::Distance(top, above);
      ASSERT_LT(gap, frame < 30 ? 0.25f : 0.03f) << "link " << i + 1 << " at frame " << frame;
    }
  }
  EXPECT_GT(largest, 15.0f) << "the knock must have bent the chain";
}

// ---- the remote panel -------------------------------------------------------------------

void ExpectBundledFilesShown(RemotePanel* panel, const std::string& message, engine::RawImage* picture) {
  EXPECT_EQ(panel->state(), RemoteState::Shown) << panel->failure();
  EXPECT_EQ(message, ReadFile(kRemoteFolder / "gallery" / "hello.txt"));
  ASSERT_TRUE(panel->texture());
  EXPECT_EQ(panel->texture()->width(), 320);
  EXPECT_EQ(panel->texture()->height(), 200);
  EXPECT_EQ(picture->texture, panel->texture());
  EXPECT_TRUE(picture->enabled());
}

TEST_F(ToysScene, RemotePanelShowsTheBundledFiles) {
  Load();
  ASSERT_TRUE(WaitFetched());
  ExpectBundledFilesShown(Panel(), Message(), Picture());
  EXPECT_NE(Status().find("file://"), std::string::npos) << Status();
}

TEST_F(ToysScene, RemotePanelShowsTheFilesOfAServer) {
  engine::test::HttpTestServer server;
  server.ServeFolder(kRemoteFolder);
  LaunchSettings::Current().promotionServer = server.Url("/");
  Load();
  ASSERT_TRUE(WaitFetched());
  ExpectBundledFilesShown(Panel(), Message(), Picture());
  EXPECT_EQ(server.RequestCount("/gallery/hello.txt"), 1);
  EXPECT_EQ(server.RequestCount("/gallery/picture.png"), 1);
  EXPECT_NE(Status().find(server.Url("/")), std::string::npos) << Status();
}

TEST_F(ToysScene, RemotePanelShowsTheErrorForADeadAddressAndRecoversOnFetchAgain) {
  std::string dead;
  {
    engine::test::HttpTestServer gone;
    dead = gone.Url("/");
  }  // stopped: nothing listens there now
  LaunchSettings::Current().promotionServer = dead;
  engine::Log::Capture log;
  Load();
  ASSERT_TRUE(WaitFetched());
  EXPECT_EQ(Panel()->state(), RemoteState::Failed);
  EXPECT_NE(Status().find(Panel()->errorText), std::string::npos) << Status();
  EXPECT_NE(Status().find("could not connect"), std::string::npos) << Status();
  EXPECT_EQ(Message(), "\xe2\x80\xa6") << "nothing arrived: the placeholder stays";
  EXPECT_FALSE(Picture()->enabled());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Gallery.RemotePanel"));

  // The scene goes on: the toys still work, and the button fetches again.
  world.Advance(1.0);
  engine::test::HttpTestServer server;
  server.ServeFolder(kRemoteFolder);
  LaunchSettings::Current().promotionServer = server.Url("/");
  Tap(world, "Canvas/Panel/FetchAgain");
  ASSERT_TRUE(WaitFetched());
  ExpectBundledFilesShown(Panel(), Message(), Picture());
}

TEST_F(ToysScene, RemotePanelCutsLongTextsAndRefusesWhatIsNoPicture) {
  engine::test::HttpTestServer server;
  std::string longText;
  for (int i = 0; i < 400; ++i) longText += "\xe5\xb0\x8f";  // 3-byte characters
  server.Route("/gallery/hello.txt", {200, longText});
  server.Route("/gallery/picture.png", {200, "<html>not a picture</html>", "text/html"});
  LaunchSettings::Current().promotionServer = server.Url("/");
  engine::Log::Capture quiet;
  Load();
  ASSERT_TRUE(WaitFetched());
  const std::string shown = Message();
  EXPECT_LE(shown.size(), static_cast<std::size_t>(Panel()->maxTextBytes) + 3);
  EXPECT_EQ(shown.size() % 3, 0u) << "cut between characters, with an ellipsis";
  EXPECT_EQ(shown.substr(shown.size() - 3), "\xe2\x80\xa6");
  EXPECT_EQ(Panel()->state(), RemoteState::Failed);
  EXPECT_NE(Panel()->failure().find("not a picture"), std::string::npos) << Panel()->failure();
  EXPECT_FALSE(Picture()->enabled());
}

TEST_F(ToysScene, RemotePanelKeepsWhatArrivedWhenOneFileIsMissing) {
  engine::test::HttpTestServer server;
  server.ServeFolder(kRemoteFolder);
  server.Route("/gallery/picture.png", {404, "no such file"});
  LaunchSettings::Current().promotionServer = server.Url("/");
  engine::Log::Capture quiet;
  Load();
  ASSERT_TRUE(WaitFetched());
  EXPECT_EQ(Panel()->state(), RemoteState::Failed);
  EXPECT_EQ(Panel()->failure(), "HTTP 404");
  EXPECT_EQ(Message(), ReadFile(kRemoteFolder / "gallery" / "hello.txt"));
  EXPECT_FALSE(Picture()->enabled());
}

}  // namespace
}  // namespace bramblet::gallery::test
