// Renders the scalable icon to a square PNG of the given size, at build time
// (the SVG is rendered by the gdk-pixbuf loader GTK itself uses).
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s ICON.svg SIZE OUT.png\n", argv[0]);
    return 2;
  }
  const int size = std::atoi(argv[2]);
  GError* error = nullptr;
  GdkPixbuf* pixbuf = size > 0 ? gdk_pixbuf_new_from_file_at_size(argv[1], size, size, &error) : nullptr;
  if (pixbuf == nullptr || gdk_pixbuf_get_width(pixbuf) != size || gdk_pixbuf_get_height(pixbuf) != size ||
      !gdk_pixbuf_save(pixbuf, argv[3], "png", &error, nullptr)) {
    std::fprintf(stderr, "frelka-icon-gen: cannot render %s at %s px: %s\n", argv[1], argv[2],
                 error != nullptr ? error->message : "wrong size");
    return 1;
  }
  g_object_unref(pixbuf);
  return 0;
}
