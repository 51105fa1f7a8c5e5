/*
 * Enters the canvas's component classes in the registries and names Rectangle as the loaders'
 * implicit component.
 */
#include "engine/canvas/register.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/page_view.h"
#include "engine/canvas/controls/pointer_trigger.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout/grid_layout.h"
#include "engine/canvas/layout/line_layout.h"
#include "engine/canvas/mask.h"
#include "engine/registries.h"

namespace tilehaven::engine {

void RegisterCanvas(Registries& registries) {
  registries.loaders.implicitComponent = &Rectangle::Class();
  registries.components.Add<Rectangle, Canvas, Raycaster, CanvasGroup, Image, RawImage, Mask>();
  // Layout and LineLayout are left out, since they serve only as bases: one has pure virtual
  // methods and the other a protected constructor.
  registries.components.Add<RowLayout, ColumnLayout, GridLayout, LayoutItem, SizeToContent>();
  registries.components.Add<Button, Toggle, ToggleGroup, Slider, ScrollView, PageView, PointerTrigger>();
}

}  // namespace tilehaven::engine
