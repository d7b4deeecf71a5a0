// Picture files become data addresses so the picture lives inside the note.
const PICTURE_EXTENSIONS = /\.(heic|heif|gif|webp|png|jpe?g|bmp|svg|avif|ico|tiff?)$/i;

export function isPictureFile(file: File): boolean {
  return file.type.startsWith('image/') || (file.type === '' && PICTURE_EXTENSIONS.test(file.name));
}

export function readAsDataAddress(file: File): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error ?? new Error('Could not read the file'));
    reader.readAsDataURL(file);
  });
}
