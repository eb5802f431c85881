// The game in the browser: the same screens and flow as the desktop's, on the page's host.
#include "flow/ScreenFlow.h"
#include "web/WebHost.h"

int main() {
  omok::web::WebHost host;
  omok::ScreenFlow flow(host);
  host.dispatcher().attach(flow);
  host.dispatcher().dispatch([&flow] { flow.handOver(omok::HandOver::ProgramStart); });
  host.run();
  return 0;
}
