// The colour picker of the toolbar (text and background) and of table cells:
// a Hex field, fifteen presets, a saturation/brightness field, a hue bar.
import { useEffect, useRef, useState, type PointerEvent as ReactPointerEvent } from 'react';
import { hexToHsv, hsvToHex, isHexColor, toHex, type Hsv } from './colorMath';

export const PRESET_COLORS = [
  '#d0021b', '#f5a623', '#f8e71c', '#8b572a', '#7ed321', '#417505', '#bd10e0', '#9013fe',
  '#4a90e2', '#50e3c2', '#b8e986', '#000000', '#4a4a4a', '#9b9b9b', '#ffffff',
];

const WIDTH = 214;

function useDrag(onMove: (x: number, y: number) => void) {
  return (e: ReactPointerEvent<HTMLDivElement>) => {
    const el = e.currentTarget;
    el.setPointerCapture(e.pointerId);
    const at = (ev: { clientX: number; clientY: number }) => {
      const r = el.getBoundingClientRect();
      onMove(Math.min(1, Math.max(0, (ev.clientX - r.left) / r.width)), Math.min(1, Math.max(0, (ev.clientY - r.top) / r.height)));
    };
    at(e);
    const move = (ev: PointerEvent) => at(ev);
    const up = () => {
      el.removeEventListener('pointermove', move);
      el.removeEventListener('pointerup', up);
    };
    el.addEventListener('pointermove', move);
    el.addEventListener('pointerup', up);
  };
}

export function ColorPicker({ color, onChange }: { color: string; onChange: (hex: string) => void }) {
  const [hsv, setHsv] = useState<Hsv>(() => hexToHsv(toHex(color)));
  const [hexText, setHexText] = useState(() => toHex(color));
  const last = useRef(toHex(color));
  useEffect(() => {
    const hex = toHex(color);
    if (hex !== last.current) {
      last.current = hex;
      setHsv(hexToHsv(hex));
      setHexText(hex);
    }
  }, [color]);

  const choose = (next: Hsv) => {
    setHsv(next);
    const hex = hsvToHex(next);
    last.current = hex;
    setHexText(hex);
    onChange(hex);
  };
  const chooseHex = (hex: string) => {
    const lower = hex.toLowerCase();
    last.current = lower;
    setHexText(lower);
    setHsv(hexToHsv(lower));
    onChange(lower);
  };

  const onField = useDrag((x, y) => choose({ h: hsv.h, s: x, v: 1 - y }));
  const onHue = useDrag((x) => choose({ ...hsv, h: Math.min(359.9, x * 360) }));
  const sample = hsvToHex(hsv);

  return (
    <div className="flex flex-col gap-2 p-2" style={{ width: WIDTH }}>
      <label className="flex items-center gap-2 text-xs">
        <span className="w-8">Hex</span>
        <input
          aria-label="Hex"
          className="min-w-0 flex-1 rounded border border-gray-300 bg-transparent px-1.5 py-0.5 font-mono text-xs dark:border-gray-600"
          value={hexText}
          onChange={(e) => {
            setHexText(e.target.value);
            if (isHexColor(e.target.value)) chooseHex(e.target.value);
          }}
        />
      </label>
      <div className="flex flex-wrap gap-1">
        {PRESET_COLORS.map((c) => (
          <button
            key={c}
            type="button"
            aria-label={c}
            title={c}
            className="h-4 w-4 rounded-sm border border-gray-300 dark:border-gray-600"
            style={{ background: c }}
            onClick={() => chooseHex(c)}
          />
        ))}
      </div>
      <div
        role="slider"
        aria-label="Saturation and brightness"
        aria-valuenow={Math.round(hsv.s * 100)}
        className="relative h-36 w-full cursor-crosshair rounded"
        style={{
          background: `linear-gradient(to top, #000, transparent), linear-gradient(to right, #fff, hsl(${hsv.h}, 100%, 50%))`,
          touchAction: 'none',
        }}
        onPointerDown={onField}
      >
        <span
          className="pointer-events-none absolute h-3 w-3 -translate-x-1/2 -translate-y-1/2 rounded-full border-2 border-white shadow"
          style={{ left: `${hsv.s * 100}%`, top: `${(1 - hsv.v) * 100}%` }}
        />
      </div>
      <div
        role="slider"
        aria-label="Hue"
        aria-valuenow={Math.round(hsv.h)}
        className="relative h-3 w-full cursor-pointer rounded"
        style={{
          background: 'linear-gradient(to right, #f00, #ff0, #0f0, #0ff, #00f, #f0f, #f00)',
          touchAction: 'none',
        }}
        onPointerDown={onHue}
      >
        <span
          className="pointer-events-none absolute top-1/2 h-4 w-2 -translate-x-1/2 -translate-y-1/2 rounded-sm border-2 border-white shadow"
          style={{ left: `${(hsv.h / 360) * 100}%` }}
        />
      </div>
      <div className="h-5 w-full rounded border border-gray-300 dark:border-gray-600" style={{ background: sample }} aria-label="Chosen colour" />
    </div>
  );
}
