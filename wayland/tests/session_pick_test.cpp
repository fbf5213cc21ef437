// The rule that picks the Wayland or the X11 side, with probes standing in for compositors.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "wayland/session.h"

namespace {

std::string probed;

bool Answers(const char* name, char*, size_t) {
    probed = name;
    return true;
}

bool Refuses(const char* name, char* reason, size_t size) {
    probed = name;
    std::strncpy(reason, "Connection refused", size);
    return false;
}

bool RefusesSilently(const char* name, char*, size_t) {
    probed = name;
    return false;
}

TEST(PickSession, WaylandOnlyWhenANamedCompositorAnswers) {
    struct Case {
        const char* waylandDisplay;
        SessionProbe probe;
        SessionSide side;
        const char* probed; // the name the probe was asked, "" when it was not asked
        const char* refusal;
    };
    const Case cases[] = {
        {nullptr, Answers, sessionX11, "", ""},
        {"", Answers, sessionX11, "", ""},
        {"wayland-1", Answers, sessionWayland, "wayland-1", ""},
        {"wayland-9", Refuses, sessionX11, "wayland-9",
         "no Wayland compositor answers at \"wayland-9\" (Connection refused)"},
        {"/run/user/0/w", RefusesSilently, sessionX11, "/run/user/0/w",
         "no Wayland compositor answers at \"/run/user/0/w\" (no reason given)"},
    };
    for (const Case& c : cases) {
        probed.clear();
        char refusal[300] = "left over";
        EXPECT_EQ(c.side, PickSession(c.waylandDisplay, c.probe, refusal, sizeof refusal))
            << (c.waylandDisplay ? c.waylandDisplay : "(unset)");
        EXPECT_EQ(c.probed, probed);
        EXPECT_STREQ(c.refusal, refusal);
    }
}

TEST(PickSession, ALongNameIsCutNotOverrun) {
    const std::string name(1000, 'w');
    char refusal[64];
    std::memset(refusal, 'x', sizeof refusal);
    EXPECT_EQ(sessionX11, PickSession(name.c_str(), Refuses, refusal, 40));
    EXPECT_EQ(39u, std::strlen(refusal));
    EXPECT_EQ('x', refusal[40]);
}

} // namespace
