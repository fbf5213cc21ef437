// The console keyboard through the runtime's _getch.
#include "key_wait.h"

#include <conio.h>

void WaitKey() {
    _getch();
}
