import logoUrl from "./assets/logo.svg";

// Stands in for the dashboard until the real screen is built.
export function Placeholder() {
  return (
    <main>
      <img src={logoUrl} alt="Vantaroks Logo" width={36} height={36} />
      <h2>vantaroks</h2>
    </main>
  );
}
