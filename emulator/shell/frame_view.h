// The client area: the last presented frame, scaled to fill it (480x320 at start).
#pragma once

#include "core/types.h"

#include <QImage>
#include <QWidget>

class FrameView : public QWidget {
public:
    explicit FrameView(QWidget* parent);

    // Copies one frame (160 rows of 240 RGB 5-6-5 pixels) and schedules a repaint.
    void ShowFrame(const u16* pixels);
    const QImage& Frame() const { return frame; }
    u32 PresentedFrames() const { return presented; }

    QSize sizeHint() const override { return {480, 320}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage frame; // RGB16 is the renderer's own RGB 5-6-5, so no conversion is needed
    u32 presented = 0;
};
