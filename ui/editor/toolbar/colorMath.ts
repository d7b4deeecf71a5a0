// Conversions between the picker's hue/saturation/brightness and hex text.
export interface Hsv {
  h: number; // 0..360
  s: number; // 0..1
  v: number; // 0..1
}

export const isHexColor = (text: string) => /^#[0-9a-fA-F]{6}$/.test(text);

export function hexToHsv(hex: string): Hsv {
  let text = hex.trim();
  if (/^#[0-9a-fA-F]{3}$/.test(text)) text = '#' + [...text.slice(1)].map((c) => c + c).join('');
  if (!isHexColor(text)) return { h: 0, s: 0, v: 0 };
  const [r, g, b] = [1, 3, 5].map((i) => parseInt(text.slice(i, i + 2), 16) / 255);
  const max = Math.max(r, g, b);
  const d = max - Math.min(r, g, b);
  let h = 0;
  if (d !== 0) {
    if (max === r) h = ((g - b) / d) % 6;
    else if (max === g) h = (b - r) / d + 2;
    else h = (r - g) / d + 4;
  }
  return { h: (h * 60 + 360) % 360, s: max === 0 ? 0 : d / max, v: max };
}

export function hsvToHex({ h, s, v }: Hsv): string {
  const f = (n: number) => {
    const k = (n + h / 60) % 6;
    return v - v * s * Math.max(0, Math.min(k, 4 - k, 1));
  };
  return '#' + [f(5), f(3), f(1)].map((x) => Math.round(x * 255).toString(16).padStart(2, '0')).join('');
}

/** rgb(…) or hex text as six-digit hex, for showing the selection's colour. */
export function toHex(css: string): string {
  const m = /^rgba?\((\d+),\s*(\d+),\s*(\d+)/.exec(css.trim());
  if (m) return '#' + m.slice(1, 4).map((x) => Number(x).toString(16).padStart(2, '0')).join('');
  return hsvToHex(hexToHsv(css));
}
