// The renderer of a build made without cairo: every drawing is refused,
// naming what to install.
#include "draw/cairo_render.h"

namespace draw {

std::string renderer_missing() {
  return "este programa se compiló sin la biblioteca cairo y no hace dibujos; instale el paquete "
         "libcairo2-dev y vuelva a compilarlo";
}

std::string render(const Scene&, const std::string&, Format) { return renderer_missing(); }

}  // namespace draw
