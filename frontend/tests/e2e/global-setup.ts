import { startPageServer } from "../serve-through-probe";

// One server for the whole run; the tests find it through the environment,
// which the workers inherit.
export default async function globalSetup() {
  const server = await startPageServer();
  process.env.VANTAROKS_PAGE_ORIGIN = server.origin;
  process.env.VANTAROKS_PAGE_SERVED_BY = server.servedBy;
  console.log(
    `page served by ${server.servedBy === "probe" ? `the probe (${process.env.VANTAROKS_PROBE})` : "dist/ directly"}`,
  );
  return () => server.close();
}
