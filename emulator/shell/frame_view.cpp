// Frame presentation in the window: one raw copy per drawn frame, one nearest-neighbour
// stretch per repaint.
#include "shell/frame_view.h"

#include "core/machine_state.h"
#include "host_common/picture_fit.h"
#include "shell/emulator_window.h"
#include "shell/player_controls.h"

#include <QPainter>
#include <QTimer>
#include <cstring>

namespace {
constexpr int kMessageMs = 2000;
} // namespace

FrameView::FrameView(QWidget* parent)
    : QWidget(parent), frame(kScreenWidth, kScreenHeight, QImage::Format_RGB16) {
    frame.fill(Qt::black);
    setObjectName("frameView");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(kScreenWidth / 2, kScreenHeight / 2);
}

void FrameView::ShowFrame(const u16* pixels) {
    constexpr u32 kRowBytes = kScreenWidth * 2;
    for (u32 y = 0; y < kScreenHeight; ++y) {
        std::memcpy(frame.scanLine(static_cast<int>(y)), pixels + y * kScreenWidth, kRowBytes);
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
