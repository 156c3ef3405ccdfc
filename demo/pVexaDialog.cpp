// Program start of the demonstration program: the application with its main window.
#include "Vcl.Forms.h"
#include "uVexaDialogCore.h"

using namespace vcl;

int main() {
    Application->Initialize();
    Application->SetMainFormOnTaskBar(true);
    ReportMemoryLeaksOnShutdown = true;
    Application->SetTitle("Vexa Parlura demo");
    Application->CreateForm(frmDialogsCore);
    Application->Run();
    DoneApplication();
    return 0;
}
