/*
 * Keeps the page number of an info dialog: filling it starts at the first page, and the next
 * button counts on until it closes the screen. The close button is active only on the last page.
 */
#include "ui/dialogs/generic_info_screen.h"

#include "ui/screen/screen_actions.h"

namespace tilehaven::ui {

DEFINE_CLASS(GenericInfoScreenController, "Nimbra.Tilehaven.UI.GenericInfoScreenController");

void GenericInfoScreenController::Register(engine::Registries& registries) {
  AddScreen<GenericInfoScreenController>(registries);
}

void GenericInfoScreenController::Fill() {
  // Pages count from 0, so three children give a maxPage of 2, and the third press on next reaches
  // 3 and closes.
  maxPage = Child("[Content]")->ChildCount() - 1;
  GoToPage(0);
}

void GenericInfoScreenController::Bind() {
  if (const Node next = Child("[Next Btn]")) {
    next.OnClick(this, [this] {
      GoToPage(currentPage + 1);
      if (currentPage > maxPage) Close();
    });
  }
  if (Child("[Close Btn]")) CloseOn("[Close Btn]");
}

void GenericInfoScreenController::GoToPage(int page) {
  currentPage = page;
  if (const Node close = Child("[Close Btn]")) close.SetActive(currentPage == maxPage);
}

}  // namespace tilehaven::ui
