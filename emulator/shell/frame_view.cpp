// Frame presentation in the window: one raw copy per drawn frame, one nearest-neighbour
// stretch per repaint.
#include "shell/frame_view.h"

#include "core/machine_state.h"

#include <QPainter>
#include <cstring>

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

void FrameView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), frame);
}
