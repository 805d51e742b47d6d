#include <gtest/gtest.h>

#include <string>

#include "reader/token_window.h"

// Long runs of image words (longer than the blocks they are scanned in, at
// every alignment) are taken whole: the last word becomes the token, the
// line feeds before it are counted and the byte that ends the run is not
// consumed.
TEST(TokenWindow, NumberWordRunsAreTakenWhole) {
    for (char ender : {'}', 'N', '#', '\r', '\x1a', '"'}) {
        for (std::size_t lead = 0; lead < 20; ++lead) {
            std::string text(lead, ' ');
            text += "0x0 ";
            int feeds = 0;
            std::size_t lastBegin = 0;
            for (int w = 0; w < 45; ++w) {
                lastBegin = text.size();
                text += w % 3 == 0 ? "0XaB1f" : w % 3 == 1 ? "+1.5" : "-7";
                const bool feed = w % 7 == 6;
                feeds += feed;
                text += feed ? '\n' : (w % 5 == 0 ? ',' : ' ');
            }
            const std::size_t runEnd = text.size();
            text += ender;
            text += " rest";
            const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
            WindowToken token;
            ASSERT_TRUE(ScanWindowToken(bytes, text.size(), token));
            ASSERT_EQ(token.begin, lead);
            SkipNumberWords(bytes, text.size(), token);
            EXPECT_EQ(token.consumed, runEnd) << int(ender) << " " << lead;
            EXPECT_EQ(token.begin, lastBegin) << int(ender) << " " << lead;
            EXPECT_EQ(token.length, std::string(text, lastBegin, 6).find_first_of(" ,\n")) << int(ender) << " " << lead;
            EXPECT_EQ(token.lineFeeds, feeds) << int(ender) << " " << lead;
        }
    }
}
