// A carousel of the banners that the configuration announces. Each banner is downloaded once a run and may link to a
// web address; every opening starts one announcement further on.
#pragma once

#include <string>
#include <vector>

#include "engine/routines/routine.h"
#include "ui/screen/screen.h"

namespace tilehaven::engine {
class Sprite;
}

namespace tilehaven::screens {

class AnnouncementViewController final : public ui::UIViewController {
  DECLARE_CLASS(AnnouncementViewController, UIViewController);

  const Shared<engine::Sprite>& Tex() const { return tex; }
  void SetTex(Shared<engine::Sprite> value);
  const std::string& Url() const { return url; }
  void SetUrl(std::string value);

  void refreshTexture();
  void refreshURL();
  void OnRefreshClick();
  void redirectUser();

  std::string TexturePath;
  Handle<engine::SceneObject> DotPointer;
  int32_t announcementPosition = 0;  // From 1, in the carousel's order.
  std::string Text;

 private:
  void OnFirstRun() override;

  Shared<engine::Sprite> tex;
  std::string url;
};

struct AnnouncementScreenOption {
  int32_t timeout = 0;  // Of each banner's download, in seconds.
  Callback<> onClose;   // At every close.
};

class AnnouncementScreenController final : public ui::Screen<AnnouncementScreenController, AnnouncementScreenOption> {
  DECLARE_CLASS(AnnouncementScreenController, Screen);

  using AnnouncementScreenOption = screens::AnnouncementScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Announcement Screen";
  static void Register(engine::Registries& registries);

  engine::Routine LoadAnnouncementImage(std::string address, Handle<AnnouncementViewController> page);
  void reloadAnnouncement(const Handle<AnnouncementViewController>& page);
  void panAnnouncement();

  std::vector<Handle<AnnouncementViewController>> announcements;
  int counter = 0;

 private:
  void OnCreate() override;
  void Fill() override;
  void Bind() override;
  void SlowUpdate() override;

  void SetUpAnnouncement();
  void LoadDone();

  std::vector<engine::RoutineHandle> loads;
};

}  // namespace tilehaven::screens
