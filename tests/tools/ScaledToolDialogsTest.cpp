// The image index, the cell dialog, the frame windows, the evaluation window
// and the web-form builder on a screen wider than the one they were designed
// for grow by 1024/800; on the design screen they keep their designed client
// size.
#include "platform/Screen.h"
#include "tests/shell/MainWindowFixture.h"
#include "tools/CellAttributes.h"
#include "tools/EvaluateForm.h"
#include "tools/FrameAttrForm.h"
#include "tools/FrameForm.h"
#include "tools/ImageIndex.h"
#include "tools/WebForm.h"

#include <memory>

namespace {

class ScaledToolDialogs : public MainWindowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        lunet::setScreenSize(QSize(GetParam(), GetParam() * 3 / 4));
        MainWindowTest::SetUp();
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        lunet::setScreenSize(std::nullopt);
    }
    bool wide() const { return GetParam() == 1024; }

    template <typename T> QSize clientOf()
    {
        std::unique_ptr<T> dialog(new T(Form1));
        dialog->create();
        return {dialog->ClientWidth(), dialog->ClientHeight()};
    }
};

TEST_P(ScaledToolDialogs, GrowWithTheScreen)
{
    EXPECT_EQ(clientOf<TImageIndexForm>(), wide() ? QSize(400, 364) : QSize(312, 284));
    EXPECT_EQ(clientOf<TTableAttrForm>(), wide() ? QSize(264, 254) : QSize(206, 198));
    EXPECT_EQ(clientOf<TFrameForm>(), wide() ? QSize(717, 510) : QSize(560, 398));
    EXPECT_EQ(clientOf<TFrameAttrForm>(), wide() ? QSize(372, 331) : QSize(290, 258));
    EXPECT_EQ(clientOf<TEvaluateForm>(), wide() ? QSize(877, 495) : QSize(685, 386));
    // Its width comes from its scaled notebook.
    EXPECT_EQ(clientOf<TWebFormForm>(), wide() ? QSize(568, 364) : QSize(444, 284));
}

INSTANTIATE_TEST_SUITE_P(Screens, ScaledToolDialogs, ::testing::Values(800, 1024));

} // namespace
