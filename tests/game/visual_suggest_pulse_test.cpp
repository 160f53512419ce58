// The unique-placement marker pulses around the size the board gives it, on either board size.
#include <algorithm>

#include "board_fixture.h"

namespace {

struct PulseCase {
    int mode;
    float given;  // the board's piece scale for that mode
};

class SuggestPulseTest : public BoardFixture, public ::testing::WithParamInterface<PulseCase> {
protected:
    void SetUp() override { SetUpBoard(GetParam().mode); }
};

TEST_P(SuggestPulseTest, SwellsEightPercentAboveItsGivenScaleAndBack) {
    ASSERT_FLOAT_EQ(app.layout.scaleBlockTypeGame, GetParam().given);
    cells->SetUnique({BPoint(2, 3, 1)});
    ASSERT_EQ(cells->listUnique.size(), 1u);
    tess::Node& marker = *cells->listUnique[0].get();
    EXPECT_FLOAT_EQ(marker.localScale.x, GetParam().given);

    float low = marker.localScale.x, high = low;
    for (int f = 0; f < 120; ++f) {  // two full swells of 0.5 s up and 0.5 s down
        Step();
        low = std::min(low, marker.localScale.x);
        high = std::max(high, marker.localScale.x);
        EXPECT_FLOAT_EQ(marker.localScale.y, marker.localScale.x);
    }
    EXPECT_NEAR(low, GetParam().given, 1e-5);
    EXPECT_NEAR(high, GetParam().given * 1.08f, 1e-5);

    Run(0.5);  // the peak of the third swell: 150 frames in
    EXPECT_NEAR(marker.localScale.x, GetParam().given * 1.08f, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Boards, SuggestPulseTest, ::testing::Values(PulseCase{8, 1.0f}, PulseCase{10, 0.796f}),
                         [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

}  // namespace
