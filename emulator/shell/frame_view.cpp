// Frame presentation in the window: one conversion to 32-bit colour per drawn frame, one
// nearest-neighbour stretch per repaint.
#include "shell/frame_view.h"

#include "core/machine_state.h"
#include "host_common/picture_fit.h"
#include "shell/emulator_window.h"
#include "shell/player_controls.h"

#include <QPainter>
#include <QTimer>
#include <vector>

namespace {

constexpr int kMessageMs = 2000;

// 32-bit colour of every RGB 5-6-5 value, each field widened by repeating its top bits (as
// the window system widens 5-6-5 itself).
const std::vector<u32>& WideColours() {
    static const std::vector<u32> table = [] {
        std::vector<u32> colours(0x10000);
        for (u32 c = 0; c < 0x10000; ++c) {
            u32 r = c >> 11, g = (c >> 5) & 63, b = c & 31;
            colours[c] =
                0xFF000000u | ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
        }
        return colours;
    }();
    return table;
}

} // namespace

FrameView::FrameView(QWidget* parent)
    : QWidget(parent), frame(kScreenWidth, kScreenHeight, QImage::Format_RGB32) {
    frame.fill(Qt::black);
    setObjectName("frameView");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(kScreenWidth / 2, kScreenHeight / 2);
}

// Widened once here, so that each repaint only stretches the picture in the window
// system's own pixel format.
void FrameView::ShowFrame(const u16* pixels) {
    const u32* wide = WideColours().data();
    for (u32 y = 0; y < kScreenHeight; ++y) {
        auto* row = reinterpret_cast<u32*>(frame.scanLine(static_cast<int>(y)));
        const u16* source = pixels + y * kScreenWidth;
        for (u32 x = 0; x < kScreenWidth; ++x) {
            row[x] = wide[source[x]];
        }
    }
    ++presented;
    update();
}

void FrameView::Clear() {
    frame.fill(Qt::black);
    update();
}

void FrameView::ShowMessage(const QString& text) {
    message = text;
    u32 id = ++messageId;
    update();
    QTimer::singleShot(kMessageMs, this, [this, id] {
        if (id == messageId) {
            message.clear();
            update();
        }
    });
}

QRect FrameView::PictureArea() const {
    auto* window = dynamic_cast<EmulatorWindow*>(this->window());
    bool integer = window && window->Controls() && window->Controls()->IntegerScaling();
    PictureRect r = FitPicture(width(), height(), integer);
    return {r.x, r.y, r.width, r.height};
}

void FrameView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect picture = PictureArea();
    if (picture != rect()) {
        painter.fillRect(rect(), Qt::black);
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(picture, frame);
    if (!message.isEmpty()) {
        QRect band(0, height() - 28, width(), 28);
        painter.fillRect(band, QColor(0, 0, 0, 160));
        painter.setPen(Qt::white);
        painter.drawText(band.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, message);
    }
}
