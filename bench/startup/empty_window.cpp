// Baseline for the start-up benchmark: a minimal WebKitGTK window that loads
// an empty page and prints the wall-clock time (ms since the epoch) of the
// page's first animation frame, then exits.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 720);
  GtkWidget* view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(view, "notify::title", G_CALLBACK(+[](WebKitWebView* v, GParamSpec*, gpointer) {
                     const char* title = webkit_web_view_get_title(v);
                     if (title && *title) {
                       std::printf("FIRST_PAINT %s\n", title);
                       std::fflush(stdout);
                       gtk_main_quit();
                     }
                   }),
                   nullptr);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view),
                            "<!doctype html><html><body><script>requestAnimationFrame(() => { document.title = "
                            "String(performance.timeOrigin + performance.now()); });</script></body></html>",
                            "about:blank");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
