// The console's numbers in the key table are the system's own: the character its keyboard
// layout gives each key, from which the console fills the key events it reports.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

#include "console_key_table.h"

namespace {

// Wine takes its keyboard layout from the X server's, which knows no Ctrl+Backspace: Backspace's
// 8 there, where Windows' own layout gives DEL, 127.
bool WineDiffers(const ConsoleKey& k) {
    const bool wine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
    return wine && std::strcmp(k.name, "Ctrl+Backspace") == 0;
}

static_assert(vkBack == VK_BACK && vkTab == VK_TAB && vkReturn == VK_RETURN &&
                  vkShift == VK_SHIFT && vkControl == VK_CONTROL && vkMenu == VK_MENU &&
                  vkCapital == VK_CAPITAL && vkEscape == VK_ESCAPE && vkSpace == VK_SPACE &&
                  vkHome == VK_HOME && vkUp == VK_UP && vkRight == VK_RIGHT &&
                  vkDelete == VK_DELETE && vkF1 == VK_F1 && vkF5 == VK_F5 && vkOem5 == VK_OEM_5 &&
                  vkOem6 == VK_OEM_6,
              "the table's key codes are Windows' own");

TEST(ConsoleKeys, TheConsolesNumbersAreTheKeyboardLayouts) {
    HKL us = LoadKeyboardLayoutA("00000409", 0);
    ASSERT_NE(us, nullptr);
    for (const ConsoleKey& k : consoleKeys) {
        if (!k.vk || WineDiffers(k)) {
            continue;
        }
        SCOPED_TRACE(k.name);
        // A key pressed with Alt is reported with the character it gives without Alt (the
        // system's WM_SYSCHAR): the layout is asked without it.
        BYTE state[256] = {};
        if (k.modifiers & withShift) {
            state[VK_SHIFT] = 0x80;
        }
        if (k.modifiers & withCtrl) {
            state[VK_CONTROL] = 0x80;
        }
        WCHAR text[8] = {};
        const UINT scan = MapVirtualKeyExA(k.vk, MAPVK_VK_TO_VSC, us);
        const int n = ToUnicodeEx(k.vk, scan, state, text, 8, 0, us);
        const int ch = n > 0 ? static_cast<signed char>(static_cast<unsigned char>(text[0])) : 0;
        EXPECT_EQ(ch, k.console) << "the layout gave " << n << " characters";
    }
}

} // namespace
