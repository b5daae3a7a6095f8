import logoAddress from "../assets/logo.svg";

export function BrandHeader() {
  return (
    <div className="flex items-center gap-2 p-2">
      <img src={logoAddress} alt="Vantaroks Logo" />
      <h2 className="font-bold text-foreground">vantaroks</h2>
    </div>
  );
}
BrandHeader.displayName = "BrandHeader";
