import QtQuick
import Jianghu.Ui

// Three ridges of ink mountains fading into mist at their foot: the launch
// scene's sky, and what a wide window shows where a panel hides the room.
Canvas {
    id: hills
    // Where the mist ends and the mountains stand; their height scales with it.
    property real foot: 540

    onWidthChanged: requestPaint()
    onFootChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const s = foot / 540
        function ridge(base, amp, seed, colour, alpha) {
            ctx.globalAlpha = alpha
            ctx.fillStyle = colour
            ctx.beginPath()
            ctx.moveTo(0, foot)
            for (let x = 0; x <= width; x += 8) {
                const y = s * (base - amp * (0.55 * Math.sin(x / 97 + seed)
                                             + 0.30 * Math.sin(x / 41 + seed * 2.3)
                                             + 0.15 * Math.sin(x / 17 + seed * 5.1)))
                ctx.lineTo(x, y)
            }
            ctx.lineTo(width, foot)
            ctx.closePath()
            ctx.fill()
        }
        ridge(330, 70, 0.7, "#8c8479", 0.35)
        ridge(390, 80, 2.1, "#5d564e", 0.45)
        ridge(450, 60, 4.0, "#2f2a25", 0.55)
        // Mist band over the foot of the mountains.
        ctx.globalAlpha = 1
        const mist = ctx.createLinearGradient(0, s * 380, 0, foot)
        mist.addColorStop(0, "rgba(243,230,204,0)")
        mist.addColorStop(1, "rgba(243,230,204,1)")
        ctx.fillStyle = mist
        ctx.fillRect(0, s * 380, width, foot - s * 380)
    }
}
