// The game in the browser: the same screens and flow as the desktop's, on the page's host.
#include "flow/ScreenFlow.h"
#include "host/Settings.h"
#include "web/Page.h"
#include "web/WebHost.h"

int main() {
  // The page has no environment: its address's query stands for it (?OMOK_ACCESS_NUMBER=12345).
  const omok::Settings settings =
      omok::withEnvironment({}, [](const char* name) { return omok::web::page::setting(name); });
  omok::web::WebHost host;
  omok::ScreenFlow flow(host, settings);
  host.dispatcher().attach(flow);
  host.start([&flow] { flow.handOver(omok::HandOver::ProgramStart); });
  host.run();
  return 0;
}
