// Arbitrary bytes as TARVOPG.DSK, restored by the program's own LoadDesktop
// with every stream type the program registers. A desktop that was taken is
// shown, told which company is open, cycled through and closed window by
// window, and must store into bytes that restore again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/program_commands.h"
#include "platform/dos/fuzz_program_dir.h"
#include "platform/term/headless_terminal.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/keys.h"
#include "platform/tv/stream.h"
#include "shell/base_application.h"
#include "shell/stream_registration.h"

namespace {

class TFuzzApp : public TBaseApplication {
 public:
  TFuzzApp(term::Terminal& t, std::string dir) : TBaseApplication(t), dir_(std::move(dir)) {}

 protected:
  std::string FindProgramDir() override { return dir_; }

 private:
  std::string dir_;
};

// A small screen: every cell drawn costs a walk over the views in front,
// and the clipping at the edges is the same at any size.
term::HeadlessTerminal terminal(40, 12);

TFuzzApp& App(const std::string& dir) {
  static TFuzzApp* app = [&] {
    RegisterTarvoTypes();
    auto* a = new TFuzzApp(terminal, dir);
    a->Init();
    a->BaseName = dir + "TARVOPG";
    return a;
  }();
  return *app;
}

void Broadcast(uint16_t command, std::string* text) {
  if (!Message(TProgram::deskTop, evBroadcast, command, text)) delete text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const dos::FuzzProgramDir dir;
  if (size > 8192) return 0;  // a desktop of a dozen windows is a few hundred bytes
  dir.Clear();
  TFuzzApp& app = App(dir.Dir());
  dir.Write("TARVOPG.DSK", std::string_view(reinterpret_cast<const char*>(data), size));

  if (app.LoadDesktop()) {
    Broadcast(cmCompanyChanged, new std::string("MUSTER \xB3 Muster GmbH"));
    app.Redraw();
    app.Flush();
    TMemoryStream once;
    once.Put(TProgram::deskTop);
    if (once.Status == stOk) {
      TMemoryStream again(once.Bytes());
      if (!again.GetAs<TDeskTop>()) std::abort();
    }
    for (int i = 0; i < 2; ++i) {
      TEvent next = TEvent::Command(cmNext);
      TProgram::deskTop->HandleEvent(next);
      app.Flush();
    }
    for (int i = 0; i < 8 && TProgram::deskTop->current; ++i) {
      // A restored input line may hold what its validator refuses; closing
      // then asks in a message box, which the Esc waiting here answers.
      terminal.FeedKey(kbEsc);
      TEvent close = TEvent::Command(cmClose);
      TProgram::deskTop->HandleEvent(close);
      CollectDestroyedViews();
      app.Flush();
    }
  }
  TEvent e;
  while (app.EventAvail()) app.GetEvent(e);  // the About box LoadDesktop asks for
  return 0;
}
