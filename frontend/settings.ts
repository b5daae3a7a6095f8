// The product website that "Go to Website" opens. It must stay an https
// address inside the host's link scope, or the host refuses to open it.
export const productWebsiteAddress = "https://vantarok.net";
